// CDb6Cave: the cave of the dead biome ("fdb6exit"). Four charges set there arm an alarm; when
// it ends, a player still inside dies in the blast, and otherwise the cave is blown open: its
// fires start and its air turns into outside air. The creature attacks while the charges are
// set unless the oxygen cylinder is carried open. Objects used on the cave's 'Y' hotspots go to
// the feature of the same name.
#pragma once

#include <cstdint>

#include "game/world/feature.h"

class CBiomeCel;
class CGameObj;

// The alarm sound and the attack movie of the cave; all ones none.
extern uint32_t g_hCaveAlarm;
extern uint32_t g_hCaveAttack;
// The object "oxy_cyl" once looked up; none until then.
extern CGameObj* g_pCaveCylinder;

class CDb6Cave : public CFeature {
public:
    // The cave's air is the biome cel "DB6", looked up now.
    CDb6Cave(const char* name, uint32_t flags, uint32_t powerMask);

    uint32_t GetSize() override;
    // Armed and exploded follow the base record. Armed is written as 2 while the alarm still
    // sounds, which a reader that knows only armed or not takes for armed.
    uint32_t Save(plat::ByteWriter& out) override;
    uint32_t Load(plat::ByteReader& in) override;
    // The charges are in no record: a kept load clears them and counts as an entry, and
    // forgets the alarm and the attack, which the engine freed with the old game. An alarm
    // that sounded when the game was saved sounds again from the next update, its whole time,
    // whatever game ran before the load: a player saved inside still walks out. The blast is
    // never lost with the sound, nor with a record of an earlier version, which wrote armed as
    // 1 while the alarm sounded (armed, not exploded and the cave's fires out).
    void StartLoadedGame() override;
    // The charge switches ("BON1" to "BON4"); once armed they do nothing.
    uint32_t OnButton(const char* hotspot) override;
    void DisplayPage(const char* page) override;
    void OnPageReady(const char* page) override;
    void OnApply(CGameObj* object, const char* target) override;
    // Sounds a loaded game's alarm again, ends it in the blast when the player rests an hour
    // while it sounds, then turns the blown cave's air into outside air.
    void Update(uint32_t now) override;
    void DisplayPanel(uint32_t refresh) override;
    uint32_t OnMediaEnded(uint32_t handle, uint32_t mediaType) override;
    // The engine freed the alarm or the movie: its handle may come back for something else.
    uint32_t OnMediaReleased(uint32_t handle, uint32_t mediaType) override;
    // The alarm sounds on after the player has left the cave: its end blows the cave open
    // wherever the player is then.
    bool HearsMediaAway() const override;
    // Unguarded in the cave for 40 seconds since the entry, the last switch pressed or the
    // cylinder spent, the creature attacks.
    void OnIdle() override;
    // On the cave's page: the four charge switches, and the way out to the ending that opens
    // once the cave is blown.
    void DeclareControls(PageControls& out) const override;
    const char* Words() const override { return "cave"; }
    void DeclareImages(PageImages& out) const override;

    uint16_t m_wCharges = 0;  // bit k-1: charge k placed
    uint32_t m_dwPresses = 0;
    uint32_t m_dwTickEntered = 0;
    int32_t m_bArmed = 0;
    int32_t m_bExploded = 0;
    CBiomeCel* m_pCel = nullptr;

private:
    // Armed, and its alarm sounds or, loaded, is to sound again: the cave not blown yet.
    bool AlarmSounds() const;
    void Attack();
    // The alarm's end: death for a player inside, else the cave blown open.
    void AlarmEnded();

    // The record loaded last said the alarm sounded; a kept load then sounds it again.
    int32_t m_bLoadedSounding = 0;
    int32_t m_bAlarmToSound = 0;
    // The creature was held off at the last idle call.
    bool m_bHeldOff = false;
};
