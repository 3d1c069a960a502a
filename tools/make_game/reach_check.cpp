#include "tools/make_game/reach_check.h"

#include <strings.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>

#include "game/features/box.h"
#include "platform/base/ascii.h"
#include "tools/make_game/game_names.h"
#include "tools/make_game/page_verbs.h"
#include "tools/make_game/publication_check.h"
#include "tools/make_sample/sample_publication.h"

namespace gamepub {

namespace {

bool Same(const std::string& a, const std::string& b)
{
    return strcasecmp(a.c_str(), b.c_str()) == 0;
}

using Names = std::set<std::string, NoCaseLess>;
using Record = pubwriter::PageRecordNames;

// What a player has come to: sites stood on, pages shown, objects in hand. Grown step by step
// until no step adds anything.
class Walk {
public:
    Walk(const std::vector<Record>& pages, const ReachWorld& world, bool worldOpens)
        : pages_(pages), world_(world), worldOpens_(worldOpens), held_(world.objects.size())
    {
        for (const Record& page : pages) index_.emplace(page.name, &page);
        for (const ReachWay& way : world.ways) links_.insert(way.link);
        allSites_.insert(world.sites.begin(), world.sites.end());
        for (const auto& [page, hotspot] : world.libraryHotspots)
            libraryNames_.emplace(plat::AsciiLower(page), plat::AsciiLower(hotspot));
        sites_.insert(world.start);
        for (const std::string& page : world.storyPages) Show(page);
        for (bool grew = true; grew;) grew = Step();
    }

    bool HasSite(const std::string& site) const { return sites_.count(site) != 0; }
    bool HasPage(const std::string& page) const { return pages_shown_.count(page) != 0; }
    const Names& Pages() const { return pages_shown_; }
    bool IsLink(const std::string& page) const { return links_.count(page) != 0; }
    bool Holds(size_t object) const { return held_[object]; }

    const pubwriter::HotspotAction* ActionOf(const std::string& page,
                                             const std::string& hotspot) const
    {
        const auto found = index_.find(page);
        if (found == index_.end()) return nullptr;
        const Record& record = *found->second;
        for (size_t h = 0; h < record.hotspots.size() && h < record.hotspotActions.size(); ++h)
            if (Same(record.hotspots[h], hotspot)) return &record.hotspotActions[h];
        return nullptr;
    }

    // The page a jump or popup leads to; null when it names none.
    const Record* TargetOf(const pubwriter::HotspotAction& action) const
    {
        if (!NamesAPage(action) || action.p[0] < 1 || action.p[0] > pages_.size()) return nullptr;
        return &pages_[action.p[0] - 1];
    }

    // Empty when a player works the control with what it has come to; else why not.
    std::string ControlWhy(const ReachControl& c) const
    {
        if (!HasPage(c.page)) return "page " + c.page + " is out of reach";
        const pubwriter::HotspotAction* action = ActionOf(c.page, c.hotspot);
        if (!action) return c.hotspot + " is not on page " + c.page;
        if (c.use && action->verb != kVerbNamedObjectAction)
            return c.hotspot + " on page " + c.page + " takes no held object";
        using Needs = ReachControl::Needs;
        const auto any = [&](auto&& pred) {
            for (size_t i = 0; i < held_.size(); ++i)
                if (held_[i] && pred(world_.objects[i])) return true;
            return false;
        };
        if (c.needs == Needs::kFits &&
            !any([&](const ReachObject& o) { return Fits(o.name, c.fits); }))
            return "no object that " + c.hotspot + " on page " + c.page +
                   " takes lies within reach";
        if (c.needs == Needs::kFuse && !any([](const ReachObject& o) { return o.fuse; }))
            return "no fuse for " + c.hotspot + " on page " + c.page + " lies within reach";
        if (c.needs == Needs::kDose && !any([](const ReachObject& o) { return o.dose; }))
            return c.hotspot + " on page " + c.page +
                   " takes the strength of a dose of adrenaline, and none lies within reach";
        return {};
    }

    // The first control that does not work; empty when all do.
    std::string AllWhy(const std::vector<ReachControl>& controls) const
    {
        for (const ReachControl& c : controls) {
            std::string why = ControlWhy(c);
            if (!why.empty()) return why;
        }
        return {};
    }

    // Empty when one control works; else why the first whose page is reached (or the first)
    // does not.
    std::string AnyWhy(const std::vector<ReachControl>& controls) const
    {
        std::string first, reached;
        for (const ReachControl& c : controls) {
            std::string why = ControlWhy(c);
            if (why.empty()) return {};
            if (first.empty()) first = why;
            if (reached.empty() && HasPage(c.page)) reached = why;
        }
        return !reached.empty() ? reached : !first.empty() ? first : "nothing works it";
    }

    // Empty when a player at `way.from` can take the way; else why not.
    std::string WhyNot(const ReachWay& way) const
    {
        using K = ReachWay::Kind;
        const std::string power = way.unpowered ? PowerWhy(way) : "";
        switch (way.kind) {
            case K::kWalk:
                return LinkWhy(way);
            case K::kBlocked: {
                const std::string why = ControlWhy(
                    {way.from, BlockedForm(way.link), true, ReachControl::Needs::kFits, "*"});
                if (!why.empty()) return "its way " + way.link + " is closed, and " + why;
                return LinkWhy(way);
            }
            case K::kOpens: {
                if (way.opener.empty()) return "the hidden way " + way.link + " is the story's";
                if (way.byTheWorld && !worldOpens_)
                    return "its way " + way.link + " opens only with " + way.opener;
                if (way.byMachine) {
                    const std::string why = AnyWhy(way.openers);
                    if (!why.empty())
                        return "its way " + way.link + " is shut by " + way.opener + ", and " + why;
                }
                return LinkWhy(way);
            }
            case K::kLift:
                if (!HasPage(way.page))
                    return "the lift's call panel " + way.page + " is out of reach";
                if (!power.empty())
                    return "the lift at " + way.page + " has no power, and " + power;
                if (way.word && !TakesTypedWords(way.page))
                    return "the lift at " + way.page +
                           " is locked, and its panel takes no typed word";
                return {};
            case K::kPodIn: {
                if (!HasPage(way.page)) return "the pod's door " + way.page + " is out of reach";
                if (!power.empty()) return "the pod's stop has no power, and " + power;
                const std::string call = AllWhy(way.openers);
                if (!call.empty()) return "the pod cannot be called: " + call;
                if (!HasPage(way.to))
                    return "the pod's door " + way.page + " leads into no page " + way.to;
                return {};
            }
            case K::kPodOut:
                if (!power.empty()) return "the pod's stop has no power, and " + power;
                if (way.word && !TakesTypedWords(way.page))
                    return "the pod's stop is locked, and the pod's page " + way.page +
                           " takes no typed word";
                return {};
            case K::kRide:
                return {};
        }
        return {};
    }

    bool IsLock(const std::string& page, const std::string& hotspot) const
    {
        for (const ReachLock& lock : world_.locks)
            if (Same(lock.page, page) && Same(lock.hotspot, hotspot)) return true;
        return false;
    }

    bool LibraryNames(const std::string& page, const std::string& hotspot) const
    {
        return libraryNames_.count({plat::AsciiLower(page), plat::AsciiLower(hotspot)}) != 0;
    }

    // Whether a player may ever click the hotspot: one written switched off only once the
    // library switches it on, which it does by a name it knows.
    bool MayBeOn(const std::string& page, const std::string& hotspot,
                 const pubwriter::HotspotAction& action) const
    {
        return (action.flags & pubwriter::kHotspotDisabled) == 0 || IsLock(page, hotspot) ||
               LibraryNames(page, hotspot);
    }

    // Why a hotspot's jump is held back; empty when it is not.
    std::string LockWhy(const std::string& page, const std::string& hotspot) const
    {
        for (const ReachLock& lock : world_.locks) {
            if (!Same(lock.page, page) || !Same(lock.hotspot, hotspot)) continue;
            const std::string why = ControlWhy(lock.key);
            if (!why.empty()) return hotspot + " on page " + page + " stays shut: " + why;
        }
        return {};
    }

    std::string ObjectWhy(const ReachObject& o) const
    {
        if (!HasPage(o.page)) return "page " + o.page + " is out of reach";
        if (!ActionOf(o.page, o.dropZone)) return o.dropZone + " is not on page " + o.page;
        if (o.locked) {
            const std::string why = ControlWhy(o.lock);
            if (!why.empty()) return "it is held back until " + o.lock.hotspot + " works: " + why;
        }
        return {};
    }

private:
    // Once open, a way is taken by its link on its site's page.
    std::string LinkWhy(const ReachWay& way) const
    {
        const pubwriter::HotspotAction* action = ActionOf(way.from, way.link);
        if (!action) return "its way " + way.link + " is not on page " + way.from;
        if (!IsPageJump(*action))
            return "its way " + way.link + " on page " + way.from + " leads nowhere";
        return {};
    }

    std::string PowerWhy(const ReachWay& way) const
    {
        if (way.power.empty()) return "nothing restores it";
        return AllWhy(way.power);
    }

    // The engine takes typed words only on a page that does not scroll.
    bool TakesTypedWords(const std::string& page) const
    {
        const auto found = index_.find(page);
        return found != index_.end() && found->second->width <= uint32_t{sample::kBookWidth} &&
               found->second->height <= uint32_t{sample::kBookHeight};
    }

    bool Show(const std::string& page)
    {
        return index_.count(page) && pages_shown_.insert(page).second;
    }

    bool Step()
    {
        bool grew = false;
        for (const std::string& site : sites_) grew = Show(site) || grew;
        // The pages their hotspots lead to; a path's link page is shown by taking its way.
        for (std::vector<std::string> next(pages_shown_.begin(), pages_shown_.end());
             !next.empty();) {
            const std::string page = next.back();
            next.pop_back();
            const Record& record = *index_.at(page);
            for (size_t h = 0; h < record.hotspots.size() && h < record.hotspotActions.size();
                 ++h) {
                const pubwriter::HotspotAction& action = record.hotspotActions[h];
                const Record* target = TargetOf(action);
                if (!target || links_.count(target->name)) continue;
                // A machine's way held back until it works (the climb under the rock) puts the
                // player on the site it leads into, though another hotspot showed its view.
                const std::string& hotspot = record.hotspots[h];
                const bool enters = allSites_.count(target->name) && !HasSite(target->name) &&
                                    IsLock(page, hotspot);
                if (HasPage(target->name) && !enters) continue;
                if (!MayBeOn(page, hotspot, action) || !LockWhy(page, hotspot).empty()) continue;
                if (enters) sites_.insert(target->name);
                if (Show(target->name)) next.push_back(target->name);
                grew = true;
            }
        }
        for (size_t i = 0; i < held_.size(); ++i) {
            if (held_[i] || !ObjectWhy(world_.objects[i]).empty()) continue;
            held_[i] = true;
            grew = true;
        }
        for (const ReachWay& way : world_.ways) {
            if (!HasSite(way.from) || HasSite(way.to) || !WhyNot(way).empty()) continue;
            sites_.insert(way.to);
            Show(way.link);
            grew = true;
        }
        return grew;
    }

    const std::vector<Record>& pages_;
    const ReachWorld& world_;
    const bool worldOpens_;
    std::map<std::string, const Record*, NoCaseLess> index_;
    Names links_;
    Names allSites_;
    std::set<std::pair<std::string, std::string>> libraryNames_;
    Names sites_;
    Names pages_shown_;
    std::vector<bool> held_;
};

std::string Listed(const Names& names)
{
    std::string list;
    for (const std::string& name : names) list += (list.empty() ? "" : ", ") + name;
    return list;
}

std::string SiteWhy(const Walk& walk, const ReachWorld& world, const std::string& site, bool* noWay)
{
    std::string line;
    Names beyond;
    for (const ReachWay& way : world.ways) {
        if (!Same(way.to, site)) continue;
        if (walk.HasSite(way.from))
            line += "from " + way.from + ", " + walk.WhyNot(way) + "; ";
        else
            beyond.insert(way.from);
    }
    *noWay = line.empty() && beyond.empty();
    if (!beyond.empty())
        line += std::string(line.empty() ? "every" : "every other") +
                " way in starts out of reach (" + Listed(beyond) + "); ";
    if (!line.empty()) line.resize(line.size() - 2);
    return line;
}

// Every hotspot that leads to a page, by the page it leads to, with the table entries that
// hold it: table entries may share one block of hotspots by the thousand, so each block is read
// once, for all the pages asked about.
struct WaysIn {
    using Spot = std::pair<const void*, size_t>;  // a block and a hotspot in it
    std::map<std::string, std::vector<Spot>, NoCaseLess> byTarget;
    std::map<const void*, std::vector<const Record*>> entries;

    WaysIn(const Walk& walk, const std::vector<Record>& pages)
    {
        for (const Record& from : pages) {
            const void* block = from.hotspotActions.Block();
            std::vector<const Record*>& users = entries[block];
            users.push_back(&from);
            if (users.size() > 1) continue;
            for (size_t h = 0; h < from.hotspots.size() && h < from.hotspotActions.size(); ++h)
                if (const Record* target = walk.TargetOf(from.hotspotActions[h]))
                    byTarget[target->name].emplace_back(block, h);
        }
    }
};

std::string PageWhy(const Walk& walk, const WaysIn& waysIn, const std::string& page)
{
    std::string held;
    Names beyond;
    const auto found = waysIn.byTarget.find(page);
    if (found != waysIn.byTarget.end()) {
        for (const auto& [block, h] : found->second) {
            for (const Record* from : waysIn.entries.at(block)) {
                // A page's own buttons showing it again are no way in.
                if (Same(from->name, page)) continue;
                if (!walk.HasPage(from->name))
                    beyond.insert(from->name);
                else if (held.empty())
                    held = walk.LockWhy(from->name, from->hotspots[h]);
            }
        }
    }
    if (!held.empty()) return held;
    if (beyond.empty()) return "no hotspot of any page leads there";
    return "every way in starts out of reach (" + Listed(beyond) + ")";
}

}  // namespace

bool Fits(const std::string& name, const std::string& pattern)
{
    if (!pattern.empty() && pattern.back() == '*')
        return strncasecmp(name.c_str(), pattern.c_str(), pattern.size() - 1) == 0;
    return Same(name, pattern);
}

NameSet PagesInReach(const std::vector<Record>& pages, const ReachWorld& world)
{
    return Walk(pages, world, true).Pages();
}

ReachReport SitesOutOfReach(const std::vector<Record>& pages, const ReachWorld& world)
{
    // With and without the ways only the world opens (a flood draining, vines growing): those
    // the player cannot open, however it plays.
    const Walk walk(pages, world, true);
    const Walk byThePlayer(pages, world, false);
    const Names expected(world.expected.begin(), world.expected.end());
    ReachReport report;
    std::vector<std::string> known, waiting, problems;
    const auto out = [&](const std::string& name, const std::string& line) {
        if (expected.count(name))
            known.push_back("expected: " + line);
        else
            problems.push_back(line);
    };
    for (const std::string& site : world.sites) {
        if (walk.HasSite(site) && !byThePlayer.HasSite(site)) {
            std::string line = "site " + site + " is reached only once the world opens its way:";
            for (const ReachWay& way : world.ways) {
                if (Same(way.to, site) && way.byTheWorld && walk.HasSite(way.from))
                    line +=
                        " " + way.link + " from " + way.from + " opens with " + way.opener + ";";
            }
            line.pop_back();
            waiting.push_back(line);
            continue;
        }
        if (walk.HasSite(site)) continue;
        bool noWay = false;
        const std::string why = SiteWhy(walk, world, site, &noWay);
        if (noWay)
            report.lines.push_back("site " + site + ": no way of the world leads there");
        else
            out(site, "site " + site + " is out of reach: " + why);
    }
    // The pages to come to: those named, and every page a hotspot of a page reached leads to
    // (held back by a machine) but a journey's, which its way's site stands for, and the story's.
    Names toCome(world.pages.begin(), world.pages.end());
    for (const Record& from : pages) {
        if (!walk.HasPage(from.name)) continue;
        for (const pubwriter::HotspotAction& action : from.hotspotActions) {
            const Record* target = walk.TargetOf(action);
            if (target && !walk.IsLink(target->name)) toCome.insert(target->name);
        }
    }
    for (const std::string& page : world.storyPages) toCome.erase(page);
    const WaysIn waysIn(walk, pages);
    for (const std::string& page : toCome) {
        if (!walk.HasPage(page))
            out(page, "page " + page + " is out of reach: " + PageWhy(walk, waysIn, page));
    }
    // An object counts wherever it lies, on a place expected out of reach too: a player who
    // needs it there cannot have it.
    for (size_t i = 0; i < world.objects.size(); ++i) {
        const ReachObject& o = world.objects[i];
        if (o.page.empty())
            out(o.name, "object " + o.name + " lies nowhere: it has no start place");
        else if (!walk.Holds(i))
            out(o.name, "object " + o.name + " in " + o.dropZone + " on page " + o.page +
                            " is out of reach: " + walk.ObjectWhy(o));
    }
    // A mark left on what a player now comes to hides the next fault there.
    for (const std::string& name : world.expected) {
        const auto object = std::find_if(world.objects.begin(), world.objects.end(),
                                         [&](const ReachObject& o) { return Same(o.name, name); });
        const bool isSite = std::any_of(world.sites.begin(), world.sites.end(),
                                        [&](const std::string& s) { return Same(s, name); });
        const bool reached = isSite ? walk.HasSite(name)
                             : object != world.objects.end()
                                 ? walk.Holds(static_cast<size_t>(object - world.objects.begin()))
                                 : walk.HasPage(name);
        if (reached)
            problems.push_back(name + " is expected out of reach, yet a player comes to it");
    }
    report.problems = problems.size();
    for (auto* part : {&known, &waiting, &problems})
        report.lines.insert(report.lines.end(), part->begin(), part->end());
    return report;
}

ReachReport CheckReach(const std::string& root, ReachWorld world, const EngineReads& engine)
{
    // Where vivarn starts each object, the first of its name, whatever the world meant.
    for (ReachObject& object : world.objects) {
        if (!engine.objectsRead) break;
        const auto read =
            std::find_if(engine.objects.begin(), engine.objects.end(),
                         [&](const EngineObject& e) { return Same(e.name, object.name); });
        // One the file lacks is named by the name check; one chance places stays the world's.
        if (read == engine.objects.end() || (read->page.empty() && read->randomStart)) continue;
        object.page = read->page;
        object.dropZone = read->dropZone;
    }
    std::vector<Record> pages;
    std::string unread;
    if (!ReadCheckedPages(root, pages, unread)) return {{unread}, 1};
    return SitesOutOfReach(pages, world);
}

}  // namespace gamepub
