#include "tools/make_game/use_targets.h"

#include <strings.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <tuple>
#include <typeinfo>

#include "game/body/self.h"
#include "game/objects/blowpipe.h"
#include "game/objects/fruit.h"
#include "game/objects/prey.h"
#include "game/world/feature.h"
#include "game/world/game_object.h"
#include "game/world/site.h"
#include "game/world/world.h"
#include "platform/base/reader.h"
#include "platform/base/writer.h"
#include "tools/engine_recorder/recording_engine_window.h"
#include "tools/make_game/control_check.h"
#include "tools/make_game/creature_spots.h"
#include "tools/make_game/engine_reads.h"
#include "tools/make_game/page_verbs.h"
#include "tools/make_game/publication_check.h"
#include "tools/make_game/reach_check.h"
#include "tools/make_game/report_lines.h"

namespace gamepub {

namespace {

// A target no page holds: an object used there reaches no machine, plant or way, only itself.
constexpr char kNowhere[] = "";

// Runs the attempt, then puts the thing back as it was before, saved and loaded back as a saved
// game keeps it: a use tried on it leaves the next try the state the first one met.
template <typename Thing, typename Try>
void TryThenRestore(Thing& thing, Try attempt)
{
    plat::ByteWriter out;
    thing.Save(out);
    attempt();
    const std::vector<uint8_t> bytes = out.Take();
    plat::ByteReader in(bytes.data(), bytes.size());
    thing.Load(in);
}

// What the library answers the object held and used: the calls it makes to the engine, in
// order, then the message it puts on the top bar and whether the object comes out changed. The
// object is left as it was.
template <typename Use>
std::vector<uint32_t> AnswerTo(RecordingEngineWindow& window, CGameObj& used, Use use)
{
    plat::ByteWriter before;
    used.Save(before);
    std::vector<uint32_t> answer;
    TryThenRestore(used, [&] {
        window.calls.clear();
        g_Self.m_nMessageID = 0;
        g_Self.m_pObjHolding = &used;
        use();
        answer = window.Codes();
        answer.push_back(g_Self.m_nMessageID);
        plat::ByteWriter after;
        used.Save(after);
        answer.push_back(after.Bytes() != before.Bytes());
    });
    window.calls.clear();
    window.CollectPosted();
    window.posted.clear();
    return answer;
}

// The name of an object of no kind at all: what the library answers it is what it answers
// anything.
constexpr char kPlain[] = "plain";

// The objects whose own use answers where nothing else would: used on no target, held, the
// library answers it otherwise than a plain object of its flags.
void AddUsedOnTheirOwn(GameNames::RunTime& run, RecordingEngineWindow& window)
{
    for (CGameObj* object : g_World.m_objects) {
        if (!object || !object->m_szName[0]) continue;
        CGameObj plain(kPlain, 0, object->m_dwFlags, 0.0);
        const auto useOf = [&window](CGameObj& used) {
            return AnswerTo(window, used, [&used] { used.UseOn(kNowhere); });
        };
        if (useOf(*object) != useOf(plain)) run.usedOnTheirOwn.insert(Field(object->m_szName));
    }
}

// A plain object that notes what a machine hands it when used on the machine's target: what
// it offers to give (oxygen), and what it fills it with. It takes none of it.
class Offered : public CGameObj {
public:
    Offered() : CGameObj(kPlain, 0, 0, 0.0) {}
    uint32_t Receive(double* amount, uint16_t code) override
    {
        gives.push_back({code, amount ? *amount : 0.0});
        return 0;
    }
    uint32_t Fill(uint32_t kind, double amount) override
    {
        fills.push_back({kind, amount});
        return 0;
    }
    struct Offer {
        uint32_t what;
        double amount;
    };
    std::vector<Offer> gives, fills;
};

// Whether the object takes something of what was offered: a give of some of it (a machine's
// store may be empty now) or a fill. The object is left as it was.
bool TakesOffer(RecordingEngineWindow& window, CGameObj& object, const Offered& offered)
{
    bool takes = false;
    TryThenRestore(object, [&] {
        for (const Offered::Offer& give : offered.gives) {
            double some = 1.0;
            takes = object.Receive(&some, static_cast<uint16_t>(give.what)) != 0 || takes;
        }
        for (const Offered::Offer& fill : offered.fills)
            takes = object.Fill(fill.what, fill.amount) != 0 || takes;
    });
    window.calls.clear();
    return takes;
}

// The objects each machine's use targets answer otherwise than a plain object, or hand some of
// what they offer a plain object, the machine current and the object held; each try starts
// from the machine and the object as they were. A target that takes every object alike ("*": a
// box, a door) is no object's own use.
void AddAnsweredByMachines(GameNames::RunTime& run, RecordingEngineWindow& window)
{
    for (CFeature* feature : g_World.m_features) {
        if (!feature) continue;
        PageControls declared;
        feature->DeclareControls(declared);
        for (const PageControl& control : declared) {
            if (control.kind != ControlKind::kUseTarget || !IsSpecificPattern(control.fits))
                continue;
            g_Self.m_pFeature = feature;
            const auto applied = [&](CGameObj& used) {
                return AnswerTo(window, used, [&] {
                    TryThenRestore(*feature,
                                   [&] { feature->OnApply(&used, control.hotspot.c_str()); });
                });
            };
            Offered plain;
            const std::vector<uint32_t> anything = applied(plain);
            // Objects of one kind, flags and name string (the fruits, the spines) are answered
            // alike: the first of them is tried for all.
            std::map<std::tuple<std::string, uint32_t, uint32_t>, bool> answered;
            for (CGameObj* object : g_World.m_objects) {
                if (!object || !object->m_szName[0]) continue;
                const auto key = std::make_tuple(std::string(typeid(*object).name()),
                                                 object->m_dwFlags, object->m_nNameStringID);
                auto found = answered.find(key);
                if (found == answered.end()) {
                    const bool differs =
                        applied(*object) != anything || TakesOffer(window, *object, plain);
                    found = answered.emplace(key, differs).first;
                }
                if (found->second)
                    run.answeredAt[control.page][control.hotspot].insert(Field(object->m_szName));
            }
        }
    }
}

// The objects the library fires at the creature (the blowpipe: its use on a hotspot of the
// creature's provokes it), and those used while the fishing rod stays in the hand: a fruit the
// library's flag makes the rod's bait, and each site's fish, reeled in onto the bar.
void AddTheCreaturesWeaponAndTheRodsCompanions(GameNames::RunTime& run)
{
    for (const CGameObj* object : g_World.m_objects) {
        if (!object || !object->m_szName[0]) continue;
        if (dynamic_cast<const CBlowpipe*>(object))
            run.firedAtTheCreature.insert(Field(object->m_szName));
        const auto* fruit = dynamic_cast<const CFruit*>(object);
        if (fruit && (fruit->m_dwFlags & kFruitBait))
            run.usedBesideTheRod.insert(Field(object->m_szName));
    }
    for (const CSite* site : g_World.m_sites) {
        if (!site) continue;
        for (int n = 1; const CFruit* fish = SiteFish(*site, n); ++n)
            run.usedBesideTheRod.insert(Field(fish->m_szName));
    }
}

// Where a target lies, and the pattern of the objects the publication's hotspot there takes.
struct Target {
    std::string page;
    std::string hotspot;
};

class WrittenUses {
public:
    explicit WrittenUses(const std::vector<pubwriter::PageRecordNames>& pages)
    {
        for (const pubwriter::PageRecordNames& page : pages) index_.emplace(page.name, &page);
    }

    // The pattern of the use the hotspot takes; null when the page lacks it or it takes none.
    bool Pattern(const Target& t, std::string& pattern) const
    {
        const auto page = index_.find(t.page);
        if (page == index_.end()) return false;
        const pubwriter::PageRecordNames& record = *page->second;
        for (size_t h = 0; h < record.hotspots.size() && h < record.hotspotActions.size(); ++h) {
            if (strcasecmp(record.hotspots[h].c_str(), t.hotspot.c_str()) != 0) continue;
            if (record.hotspotActions[h].verb != kVerbNamedObjectAction) return false;
            pattern = ActionText(record.hotspotActions[h], 0);
            return true;
        }
        return false;
    }

    // Empty when the publication's hotspot takes the object; else why not.
    std::string WhyNot(const Target& t, const std::string& object) const
    {
        std::string pattern;
        if (!Pattern(t, pattern)) return t.hotspot + " on page " + t.page + " takes no object";
        if (!Fits(object, pattern))
            return t.hotspot + " on page " + t.page + " takes " + pattern + " only";
        return {};
    }

private:
    // The engine finds the first page of a name.
    std::map<std::string, const pubwriter::PageRecordNames*, NoCaseLess> index_;
};

// By object, the targets the library takes it at, each once; and every object used on
// something, those whose own use answers anywhere among them.
class Takers {
public:
    explicit Takers(const NameSet& usedOnTheirOwn) : used_(usedOnTheirOwn) {}

    void Take(const std::string& object, const Target& t)
    {
        used_.insert(object);
        std::vector<Target>& targets = targets_[object];
        const bool known = std::any_of(targets.begin(), targets.end(), [&t](const Target& k) {
            return strcasecmp(k.page.c_str(), t.page.c_str()) == 0 &&
                   strcasecmp(k.hotspot.c_str(), t.hotspot.c_str()) == 0;
        });
        if (!known) targets.push_back(t);
    }
    const NameSet& Used() const { return used_; }
    // None for an object no target takes.
    const std::vector<Target>& Of(const std::string& object) const
    {
        static const std::vector<Target> none;
        const auto found = targets_.find(object);
        return found == targets_.end() ? none : found->second;
    }

private:
    NameSet used_;
    std::map<std::string, std::vector<Target>, NoCaseLess> targets_;
};

// Each object a declared target's pattern names is used on something there.
void TakeAtDeclaredTargets(const GameNames& names, Takers& takers)
{
    for (const auto& [page, declared] : names.pages) {
        for (const auto& [hotspot, control] : declared.controls) {
            if (control.kind != ControlKind::kUseTarget || !IsSpecificPattern(control.fits))
                continue;
            for (const auto& object : names.objects) {
                if (Fits(object.first, control.fits)) takers.Take(object.first, {page, hotspot});
            }
        }
    }
}

// Each object a machine's target answers is used on something there, and a line for each such
// target whose written hotspot takes objects, but not that one.
void TakeAtAnsweringTargets(const GameNames::RunTime& run, const WrittenUses& written,
                            Takers& takers, ReportLines& refused)
{
    // Whether the pattern takes an object of the kind of `object`.
    const auto takesKind = [&run](const std::string& pattern, const std::string& object) {
        const auto kind = run.kinds.find(object);
        return kind != run.kinds.end() &&
               std::any_of(run.kinds.begin(), run.kinds.end(), [&](const auto& other) {
                   return other.second == kind->second && Fits(other.first, pattern);
               });
    };
    for (const auto& [page, hotspots] : run.answeredAt) {
        for (const auto& [hotspot, objects] : hotspots) {
            std::string pattern;
            const bool use = written.Pattern({page, hotspot}, pattern);
            for (const std::string& object : objects) {
                // A target that takes others of its kind by name leaves it out by choice.
                if (use && !Fits(object, pattern) && takesKind(pattern, object)) continue;
                takers.Take(object, {page, hotspot});
                if (use && !Fits(object, pattern))
                    refused.AddMade([&, &hotspot = hotspot, &page = page] {
                        return "hotspot " + hotspot + " on page " + page +
                               " does not take object " + object +
                               ", which the library answers there";
                    });
            }
        }
    }
}

// A line for each object used on something that no target on a page a player reaches takes,
// with why not at each target.
void ReportUntaken(const Takers& takers, const NameSet& reached, const WrittenUses& written,
                   ReportLines& untaken)
{
    for (const std::string& object : takers.Used()) {
        const std::vector<Target>& targets = takers.Of(object);
        std::string why;
        bool taken = false;
        for (const Target& t : targets) {
            const std::string whyNotHere = !reached.count(t.page)
                                               ? "page " + t.page + " is out of reach"
                                               : written.WhyNot(t, object);
            if (whyNotHere.empty()) {
                taken = true;
                break;
            }
            why += "; " + whyNotHere;
        }
        if (taken) continue;
        if (targets.empty()) why = "; the library declares no target for it";
        untaken.AddMade([&] {
            return "object " + object +
                   " is used on something, yet no hotspot on a page a player reaches takes it" +
                   why;
        });
    }
}

// A line for each of the creature's hotspots lying where a player clicks the creature whose
// written hotspot does not take what the library fires at it: the blowpipe held there would
// do nothing.
void ReportCreatureUnarmed(const GameNames& names, const WrittenUses& written, ReportLines& unarmed)
{
    for (const auto& [page, p] : names.pages) {
        for (const char* spot : kCreatureSpots) {
            if (!p.hotspots.count(spot) || p.unseenSpots.count(spot)) continue;
            for (const std::string& weapon : names.runTime.firedAtTheCreature) {
                const std::string why = written.WhyNot({page, spot}, weapon);
                if (why.empty()) continue;
                unarmed.AddMade([&, &page = page] {
                    return "the creature's hotspot " + std::string(spot) + " on page " + page +
                           " does not take object " + weapon +
                           ", which the library fires at the creature; " + why;
                });
            }
        }
    }
}

// A line for each object used while the fishing rod stays in the hand that the objects file
// does not send onto the objects bar when taken: in the hand, it would put the rod away. An
// objects file vivarn refuses is the engine check's to report.
void ReportKeptOffTheBar(const std::string& root, const GameNames::RunTime& run,
                         ReportLines& offTheBar)
{
    if (run.usedBesideTheRod.empty()) return;
    const EngineReads engine = ReadAsTheEngine(root);
    for (const EngineObject& object : engine.objects) {
        if (!run.usedBesideTheRod.count(object.name) || object.consumable) continue;
        offTheBar.AddMade([&] {
            return "object " + object.name +
                   " is used while the fishing rod stays in the hand, yet taken it does not go "
                   "onto the objects bar";
        });
    }
}

}  // namespace

bool IsSpecificPattern(const std::string& pattern)
{
    return !pattern.empty() && pattern != "*";
}

void AddUseAnswers(GameNames::RunTime& run, RecordingEngineWindow& window)
{
    CFeature* const feature = g_Self.m_pFeature;
    CPlant* const plant = g_Self.m_pPlant;
    CGameObj* const held = g_Self.m_pObjHolding;
    const uint32_t message = g_Self.m_nMessageID;
    g_Self.m_pFeature = nullptr;
    g_Self.m_pPlant = nullptr;
    for (const CGameObj* object : g_World.m_objects) {
        if (object && object->m_szName[0])
            run.kinds[Field(object->m_szName)] = typeid(*object).name();
    }
    AddUsedOnTheirOwn(run, window);
    AddAnsweredByMachines(run, window);
    AddTheCreaturesWeaponAndTheRodsCompanions(run);
    g_Self.m_pFeature = feature;
    g_Self.m_pPlant = plant;
    g_Self.m_pObjHolding = held;
    g_Self.m_nMessageID = message;
}

std::vector<std::string> CheckUseTargets(const std::string& root, const GameNames& names)
{
    std::vector<pubwriter::PageRecordNames> pages;
    std::string unread;
    if (!ReadCheckedPages(root, pages, unread)) return {unread};
    const WrittenUses written(pages);
    Takers takers(names.runTime.usedOnTheirOwn);
    TakeAtDeclaredTargets(names, takers);
    ReportLines refused(kMostLinesOfAKind, "targets refusing what the library answers there");
    TakeAtAnsweringTargets(names.runTime, written, takers, refused);
    ReportLines untaken(kMostLinesOfAKind, "objects used on something that nothing takes");
    ReportUntaken(takers, PagesInReach(pages, names.reach), written, untaken);
    ReportLines unarmed(kMostLinesOfAKind, "creature's hotspots not taking its weapon");
    ReportCreatureUnarmed(names, written, unarmed);
    ReportLines offTheBar(kMostLinesOfAKind, "objects used beside the rod kept off the bar");
    ReportKeptOffTheBar(root, names.runTime, offTheBar);
    std::vector<std::string> lines;
    for (ReportLines* kind : {&refused, &untaken, &unarmed, &offTheBar}) kind->AppendTo(lines);
    return lines;
}

}  // namespace gamepub
