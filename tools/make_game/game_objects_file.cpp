#include "tools/make_game/game_publication.h"

#include <strings.h>

#include <algorithm>
#include <map>
#include <utility>

#include "tools/make_game/object_pictures.h"
#include "tools/make_game/page_pieces.h"
#include "tools/make_sample/canvas.h"
#include "tools/make_sample/sample_objects.h"

namespace gamepub {

namespace {

using sample::Canvas;

constexpr uint32_t kKeyColour = 0x0000FFFF;  // cyan, the engine's transparent colour
// What a worn object's icon on the bar reads.
constexpr char kWornWord[] = "worn";

struct ZoneNameLess {
    bool operator()(const std::pair<std::string, std::string>& a,
                    const std::pair<std::string, std::string>& b) const
    {
        const NoCaseLess less;
        if (less(a.first, b.first)) return true;
        if (less(b.first, a.first)) return false;
        return less(a.second, b.second);
    }
};

pubwriter::ObjectImage ObjectPicture(const Canvas& c)
{
    return sample::ImageFrom<pubwriter::ObjectImage>(c);
}

// The object's pictures in a variation, added to its images: on the ground and on the bar, in
// the hand, and for a wearable one its icon on the bar while worn, which reads "worn" so that
// the bar tells what is worn from what is stashed; the set that shows them.
pubwriter::ObjectPictureSet AddPictures(pubwriter::GameObjectRecipe& recipe, const ObjectLook& look,
                                        const std::string& variation, const std::string& fontFile)
{
    const uint32_t first = static_cast<uint32_t>(recipe.images.size()) + 1;
    recipe.images.push_back(
        ObjectPicture(DrawObject(look, variation, kObjectPictureSide, fontFile)));
    recipe.images.push_back(ObjectPicture(DrawObject(look, variation, kHeldPictureSide, fontFile)));
    recipe.images.back().place = pubwriter::ObjectPixelPlace::kOnDemand;
    pubwriter::ObjectPictureSet pictures;
    pictures.normal[0] = {first, true, kKeyColour};
    pictures.icon = first;
    pictures.wornIcon = first;
    pictures.holding = {{first + 1, 480, 260, true, kKeyColour, 0}};
    pictures.wearing = {first + 1, 8, 8, true, kKeyColour, 0};
    if (recipe.wearable) {
        recipe.images.push_back(ObjectPicture(
            DrawObject(look, variation.empty() ? kWornWord : variation + " " + kWornWord,
                       kObjectPictureSide, fontFile)));
        pictures.wornIcon = static_cast<uint32_t>(recipe.images.size());
    }
    return pictures;
}

// What the library asks of the object as a game runs: a picture in the hand for each holding
// group it is shown in (a compass's headings), and a wearing picture large enough to take the
// named pictures copied into it where they are copied (the goggles' charge), the picture
// itself at its top left and the place kept clear.
void AddRunTimePictures(pubwriter::GameObjectRecipe& recipe, pubwriter::ObjectPictureSet& set,
                        const GameNames& names, const std::string& name, const ObjectLook& look,
                        const std::string& fontFile)
{
    const auto groups = names.runTime.holdingGroups.find(name);
    if (groups != names.runTime.holdingGroups.end() && !groups->second.empty()) {
        const pubwriter::ObjectHoldingImage first = set.holding.front();
        set.holding.clear();
        uint32_t heading = 0;
        for (uint32_t group : groups->second) {
            // The engine holds eight pictures in the hand at most.
            if (++heading > 8) break;
            recipe.images.push_back(ObjectPicture(
                DrawHeading(look, heading, static_cast<uint32_t>(groups->second.size()),
                            kHeldPictureSide, fontFile)));
            recipe.images.back().place = pubwriter::ObjectPixelPlace::kOnDemand;
            pubwriter::ObjectHoldingImage entry = first;
            entry.image = static_cast<uint32_t>(recipe.images.size());
            entry.group = group;
            set.holding.push_back(entry);
        }
    }
    const auto inset = names.runTime.wearingInsets.find(name);
    if (inset != names.runTime.wearingInsets.end() && inset->second.x >= 0 &&
        inset->second.y >= 0) {
        Canvas worn(std::max(kHeldPictureSide, inset->second.x + kNamedPictureWidth),
                    std::max(kHeldPictureSide, inset->second.y + kNamedPictureHeight),
                    sample::kKeyCyan);
        const Canvas own = DrawObject(look, "", kHeldPictureSide, fontFile);
        const std::vector<uint8_t>& from = own.Pixels();
        for (int32_t y = 0; y < own.Height(); ++y) {
            for (int32_t x = 0; x < own.Width(); ++x) {
                const uint8_t p = from[static_cast<size_t>(y * own.Width() + x)];
                if (p != sample::kKeyCyan) worn.Fill(sample::Box{x, y, x + 1, y + 1}, p);
            }
        }
        recipe.images.push_back(ObjectPicture(worn));
        recipe.images.back().place = pubwriter::ObjectPixelPlace::kOnDemand;
        set.wearing.image = static_cast<uint32_t>(recipe.images.size());
    }
}

// The pictures the object lends by name, as many as the record holds.
void AddNamedPictures(pubwriter::GameObjectRecipe& recipe, const GameNames& names,
                      const std::string& name, const std::string& fontFile)
{
    const auto named = names.runTime.namedImages.find(name);
    if (named == names.runTime.namedImages.end()) return;
    // The highest step of each meter, so that each step shows its share of it.
    std::map<std::string, uint32_t, NoCaseLess> last;
    for (const std::string& image : named->second) {
        std::string stem;
        uint32_t step = 0;
        if (StepOfName(image, &stem, &step)) last[stem] = std::max(last[stem], step);
    }
    size_t slot = 0;
    for (const std::string& image : named->second) {
        if (slot == recipe.named.size()) break;
        std::string stem;
        const uint32_t steps = StepOfName(image, &stem, nullptr) ? last[stem] : 0;
        recipe.images.push_back(ObjectPicture(DrawNamedPicture(image, steps, fontFile)));
        recipe.named[slot++] = {static_cast<uint32_t>(recipe.images.size()), image};
    }
}

// The object starts in a place its machine shows by an image.
bool StartsUnseen(const GameNames& names, const ObjectNames& object)
{
    const auto page = names.pages.find(object.startPage);
    if (page == names.pages.end()) return false;
    if (page->second.handOverZones.count(object.startDropZone)) return true;
    const auto control = page->second.controls.find(object.startDropZone);
    return control != page->second.controls.end() && ShownByImage(control->second);
}

}  // namespace

pubwriter::ObjectsFile GameObjectsFile(const GameNames& names,
                                       const std::vector<pubwriter::DropZone>& zones,
                                       const std::string& fontFile)
{
    // A drop-zone's number is its place in the table, found by its page and hotspot names.
    std::map<std::pair<std::string, std::string>, uint32_t, ZoneNameLess> numbers;
    for (uint32_t z = 0; z < zones.size(); ++z)
        numbers.emplace(std::make_pair(zones[z].pageName, zones[z].hotspotName), z);
    pubwriter::ObjectsFile file;
    for (const auto& [name, object] : names.objects) {
        pubwriter::GameObjectRecipe recipe;
        recipe.name = name;
        recipe.wearable = object.wearable;
        recipe.consumable = object.consumable;
        recipe.usageCount = object.uses;
        const std::string home = StartsUnseen(names, object) ? kUnseenImage : "";
        // Each picture variation its own pictures, its name drawn on them, so that a change
        // shows; an object of one picture a plain set.
        const auto pictures = [&, &look = object.look](const std::string& variation) {
            pubwriter::ObjectPictureSet set = AddPictures(recipe, look, variation, fontFile);
            set.homeImage = home;
            AddRunTimePictures(recipe, set, names, recipe.name, look, fontFile);
            return set;
        };
        if (object.variations.empty()) {
            recipe.pictures = pictures("");
        } else {
            for (const std::string& variation : object.variations)
                recipe.variations.push_back({pictures(variation), variation});
            // A record starts as its first variation shows it.
            recipe.initialVariation =
                object.firstVariation.empty() ? *object.variations.begin() : object.firstVariation;
            for (const pubwriter::ObjectVariation& v : recipe.variations) {
                if (strcasecmp(v.name.c_str(), recipe.initialVariation.c_str()) == 0)
                    recipe.pictures = v.pictures;
            }
        }
        AddNamedPictures(recipe, names, name, fontFile);
        const auto zone = numbers.find({object.startPage, object.startDropZone});
        if (zone != numbers.end()) recipe.startDropZone = zone->second;
        file.objects.push_back(recipe);
    }
    return file;
}

}  // namespace gamepub
