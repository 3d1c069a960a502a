#include "tools/make_game/use_targets.h"

#include <strings.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <tuple>
#include <typeinfo>

#include "game/body/self.h"
#include "game/world/feature.h"
#include "game/world/game_object.h"
#include "game/world/world.h"
#include "platform/base/reader.h"
#include "platform/base/writer.h"
#include "tools/engine_recorder/recording_engine_window.h"
#include "tools/make_game/control_check.h"
#include "tools/make_game/page_verbs.h"
#include "tools/make_game/publication_check.h"
#include "tools/make_game/reach_check.h"
#include "tools/make_game/report_lines.h"

namespace gamepub {

namespace {

// A target no page holds: an object used there reaches no machine, plant or way, only itself.
constexpr char kNowhere[] = "";

// Something saved and loaded back as a saved game keeps it: a use tried on it leaves the next
// try the state the first one met.
template <typename Thing, typename Try>
void Unchanged(Thing& thing, Try attempt)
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
    Unchanged(used, [&] {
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
    Unchanged(object, [&] {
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
                    Unchanged(*feature, [&] { feature->OnApply(&used, control.hotspot.c_str()); });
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
    const NameSet reached = PagesInReach(pages, names.reach);
    const WrittenUses written(pages);
    const GameNames::RunTime& run = names.runTime;
    // By object, the targets the library takes it at: those whose declared pattern names it,
    // and those that answer it.
    std::map<std::string, std::vector<Target>, NoCaseLess> takers;
    const auto take = [&takers](const std::string& object, const Target& t) {
        std::vector<Target>& targets = takers[object];
        const bool known = std::any_of(targets.begin(), targets.end(), [&t](const Target& k) {
            return strcasecmp(k.page.c_str(), t.page.c_str()) == 0 &&
                   strcasecmp(k.hotspot.c_str(), t.hotspot.c_str()) == 0;
        });
        if (!known) targets.push_back(t);
    };
    NameSet used = run.usedOnTheirOwn;
    for (const auto& [page, declared] : names.pages) {
        for (const auto& [hotspot, control] : declared.controls) {
            if (control.kind != ControlKind::kUseTarget || !IsSpecificPattern(control.fits))
                continue;
            for (const auto& object : names.objects) {
                if (!Fits(object.first, control.fits)) continue;
                take(object.first, {page, hotspot});
                used.insert(object.first);
            }
        }
    }
    // Whether the pattern takes an object of the kind of `object`.
    const auto takesKind = [&run](const std::string& pattern, const std::string& object) {
        const auto kind = run.kinds.find(object);
        return kind != run.kinds.end() &&
               std::any_of(run.kinds.begin(), run.kinds.end(), [&](const auto& other) {
                   return other.second == kind->second && Fits(other.first, pattern);
               });
    };
    ReportLines refused(kMostLinesOfAKind, "targets refusing what the library answers there");
    for (const auto& [page, hotspots] : run.answeredAt) {
        for (const auto& [hotspot, objects] : hotspots) {
            std::string pattern;
            const bool use = written.Pattern({page, hotspot}, pattern);
            for (const std::string& object : objects) {
                // A target that takes others of its kind by name leaves it out by choice.
                if (use && !Fits(object, pattern) && takesKind(pattern, object)) continue;
                take(object, {page, hotspot});
                used.insert(object);
                if (use && !Fits(object, pattern))
                    refused.AddMade([&, &hotspot = hotspot, &page = page] {
                        return "hotspot " + hotspot + " on page " + page +
                               " does not take object " + object +
                               ", which the library answers there";
                    });
            }
        }
    }
    ReportLines untaken(kMostLinesOfAKind, "objects used on something that nothing takes");
    for (const std::string& object : used) {
        const std::vector<Target>& targets = takers[object];
        std::string why;
        bool taken = false;
        for (const Target& t : targets) {
            const std::string not_ = !reached.count(t.page) ? "page " + t.page + " is out of reach"
                                                            : written.WhyNot(t, object);
            if (not_.empty()) {
                taken = true;
                break;
            }
            why += "; " + not_;
        }
        if (taken) continue;
        if (targets.empty()) why = "; the library declares no target for it";
        untaken.AddMade([&] {
            return "object " + object +
                   " is used on something, yet no hotspot on a page a player reaches takes it" +
                   why;
        });
    }
    std::vector<std::string> lines;
    refused.AppendTo(lines);
    untaken.AppendTo(lines);
    return lines;
}

}  // namespace gamepub
