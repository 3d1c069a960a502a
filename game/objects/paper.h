// CPaper: every readable object (clippings, letters, poems, blueprints, maps). Using it opens
// its own full-screen lookup page; a key or the right button there returns the player to the
// page where it was used. The two maps show the routes the player has walked.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/core/names.h"
#include "game/world/game_object.h"

// m_dwFlags bits of the maps.
inline constexpr uint32_t kPaperRainforestMap = 0x8000000;
inline constexpr uint32_t kPaperSavannahMap = 0x10000000;

// A page that using a paper opens, with every picture the paper may show on it.
struct LookupPage {
    std::string page;
    std::vector<std::string> images;
};

// Where the player was when a paper was last used (the page the lookup page returns to).
extern char g_szPaperReturnPage[kNameFieldSize];

class CPaper : public CGameObj {
public:
    // The flags replace the object's flag word.
    CPaper(const char* name, uint32_t nameStringId, uint32_t flags, const char* lookupPage,
           double weight);

    uint32_t GetSize() override;
    // Opens the lookup page; FALSE, logged, when the jump fails.
    uint32_t OnUse() override;
    // On the lookup page every key but shift returns; the key goes no further unless it is
    // drop or stash. Always TRUE.
    uint32_t OnKey(uint32_t key, uint32_t* allowed) override;
    // TRUE when it returned the player.
    uint32_t OnRightButton() override;
    // A lookup page: the carried objects hidden, the page opened, the walked routes shown.
    void OnPageLoaded(const char* page) override;
    virtual void OnLookupOpen();
    virtual void OnLookupClose();
    // Every page its use may open (a poem's own, and the third once both are carried), with
    // the pictures shown there: the publication holds what the paper shows.
    virtual void LookupPages(std::vector<LookupPage>& out) const;

    char m_szLookupPage[16] = {};

protected:
    // The alarm clock's: initialised by its own constructor.
    CPaper() = default;
    void SetLookupPage(const char* page);
    // The player is on this paper's lookup page.
    bool AtLookupPage() const;

private:
    // Back to the page the paper was used on; TRUE, after OnLookupClose, when the jump went.
    bool Return();
    bool IsPoem() const;
    // The lookup page of a poem: the third once both others are with the player.
    void ChoosePoemPage();
    void ShowRoutes() const;
};
