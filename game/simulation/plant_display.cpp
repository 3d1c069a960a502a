// How plants and plant pairs are drawn: the close-up on a plant's page, the distant images on
// the site's panorama, and the fruit drawn there.
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

#include "game/core/engine_calls.h"
#include "game/core/engine_fx.h"
#include "game/core/log_text.h"
#include "game/core/names.h"
#include "game/core/string_table.h"
#include "game/objects/fruit.h"
#include "game/simulation/biome_cel.h"
#include "game/simulation/plant.h"
#include "game/world/site.h"
#include "game/world/timeline.h"
#include "game/world/world.h"

namespace {

constexpr int32_t kMainWindow = -1;
constexpr const char* kNoImage = "noimage";
// The side letter's place in a plant's and in a pair's distant image name.
constexpr size_t kPlantSide = 4;
constexpr size_t kPairSide = 2;
// A site in this state shows no plants on its panorama.
constexpr uint16_t kSiteBare = 1;
// How long a cut vine shows its cut.
constexpr uint32_t kCutShown = 14400;

// Draws an image of the page at its own place.
void DrawImage(const char* image, uint32_t* slot, uint32_t cutOut)
{
    DisplayImage(image, kMainWindow, nullptr, 0, CEngineFX::kAllColumns, slot, cutOut);
}

// Hides a distant image and, for the "l" half of a two-sided one, its "r" twin.
void HideDistant(const char* image, size_t side)
{
    if (std::strcmp(image, kNoImage) == 0) return;
    g_EngineFX.ShowImage(image, 0, kMainWindow);
    if (image[side] == 'l') {
        char twin[kNameFieldSize] = {};
        std::snprintf(twin, sizeof twin, "%s", image);
        twin[side] = 'r';
        g_EngineFX.ShowImage(twin, 0, kMainWindow);
    }
}

// Shows the image named with its side letter left open: drawn and shown as "r" then "l" when
// two-sided, else shown as "c". The name shown last replaces the one held in shown.
void ShowDistant(char (&shown)[kNameFieldSize], char (&name)[kNameFieldSize], size_t side,
                 bool twoSided)
{
    if (twoSided) {
        for (char letter : {'r', 'l'}) {
            name[side] = letter;
            DrawImage(name, nullptr, 0);
            g_EngineFX.ShowImage(name, 1, kMainWindow);
        }
    } else {
        name[side] = 'c';
        g_EngineFX.ShowImage(name, 1, kMainWindow);
    }
    if (std::strcmp(name, shown) != 0) {
        HideDistant(shown, side);
        std::memcpy(shown, name, sizeof shown);
    }
}

void UpdateIfNew(CPlant& plant)
{
    if (plant.m_dwHealthState == 0) plant.Update(g_Timeline.m_dwTime);
}

bool HoldsFruit(uint16_t bits, int position)
{
    return (bits >> (position - 1)) & 1;
}

// The fruit image and hotspot of a position: the name without its first letter and the number.
void FruitNames(const char* plant, int position, char (&image)[kNameFieldSize],
                char (&hotspot)[kNameFieldSize + 1])
{
    std::snprintf(image, sizeof image, "%s_%d", plant + 1, position);
    std::snprintf(hotspot, sizeof hotspot, "o%s", image);
}

}  // namespace

void CPlant::Display(uint32_t redraw)
{
    if (!(m_dwFlags & kPlantNotSimulated)) {
        UpdateIfNew(*this);
        for (const char* image : {"HH", "HU", "HX", "UH", "UU", "UX", "DH", "DU", "DD", "DX",
                                  "dead", "healthy", "unhealthy"}) {
            g_EngineFX.ShowImage(image, 0, kMainWindow);
        }
        char site = 'X';
        if (!(m_dwFlags & kPlantNoSiteLetter) && m_pSite) {
            switch (m_pSite->m_wState) {
                case 1:
                    site = 'D';
                    break;
                case 2:
                    site = 'H';
                    break;
                case 3:
                case 4:
                    site = 'U';
                    break;
                default:
                    break;
            }
        }
        char health = 'X';
        if (!(m_dwFlags & kPlantNoHealthLetter)) {
            const char* word = nullptr;
            if (m_dwHealthState & kPlantDead) {
                health = 'D';
                word = "dead";
                Dump();
                LogLine("CPlant::Display plant dead");
                DestroyFruit();
            } else if (m_dwHealthState & kPlantHealthy) {
                health = 'H';
                word = "healthy";
            } else if (m_dwHealthState & kPlantStressed) {
                health = 'U';
                word = "unhealthy";
            } else if (m_dwHealthState & kPlantUnhealthy) {
                health = 'U';
                word = "unhealthy";
                DestroyFruit();
            }
            if (word) g_EngineFX.ShowImage(word, 1, kMainWindow);
        }
        const char image[3] = {health, site, '\0'};
        g_EngineFX.ShowImage(image, 1, kMainWindow);
    }
    if (m_dwFlags & kPlantCloseUpFruit) {
        for (int n = 1; n <= 8; ++n) {
            if (!HoldsFruit(m_wFruitBits, n)) continue;
            char image[kNameFieldSize];
            std::snprintf(image, sizeof image, "fruit%d", n);
            g_EngineFX.ShowImage(image, 1, kMainWindow);
        }
    }
    if ((m_dwFlags & kPlantWaterVine) && m_dwTimeLastHelping != 0 &&
        g_Timeline.m_dwTime - m_dwTimeLastHelping < kCutShown) {
        g_EngineFX.ShowImage(kCutImage, 1, kMainWindow);
    }
    if (redraw) g_EngineFX.RedrawMainWindow();
}

void CPlant::DisplayInDistance(uint32_t)
{
    m_wFruitBitsShown = m_wFruitBits;
    if (m_dwFlags & kPlantNeverDistant) return;
    UpdateIfNew(*this);
    if (!(m_dwFlags & kPlantDistantImage) || !m_pSite || !m_pCel) return;
    if (m_pSite->m_wState == kSiteBare) {
        HideDistant(m_szDistantImage, kPlantSide);
        return;
    }
    const bool fruit =
        HasFruit() && !IsDead() && !(m_dwFlags & (kPlantNoDistantFruit | kPlantDistantFruit));
    char name[kNameFieldSize] = {};
    DistantName(name, HealthLetter(), fruit, m_pSite->m_wState == 4);
    ShowDistant(m_szDistantImage, name, kPlantSide, (m_dwFlags & kPlantTwoSided) != 0);
}

// The distant image's name with its side letter left open: the cel, the species, the plant's
// health, whether fruit shows and whether the site is unhealthy.
void CPlant::DistantName(char (&name)[kNameFieldSize], char health, bool fruit,
                         bool unhealthySite) const
{
    std::snprintf(name, sizeof name, "%.2s%.2s?%c%c%c", m_pCel ? m_pCel->m_szName : "", m_szSpecies,
                  health, fruit ? 'F' : 'N', unhealthySite ? 'U' : 'H');
}

void CPlant::ShowInDistance(uint32_t)
{
    DisplayInDistance(0);
    if (m_dwFlags & kPlantDistantFruit) DisplayFruit();
}

namespace {

// The fruit images of the panorama: the full positions shown (and drawn first when asked), the
// empty ones hidden with their hotspots off.
void ShowFruit(const CPlant& plant, uint32_t (&slots)[8], bool draw)
{
    const uint32_t cutOut = (plant.m_dwFlags & kPlantFruitCutOut) ? 1 : 0;
    for (int n = 1; n <= 8; ++n) {
        char image[kNameFieldSize];
        char hotspot[kNameFieldSize + 1];
        FruitNames(plant.m_szName, n, image, hotspot);
        if (HoldsFruit(plant.m_wFruitBits, n)) {
            if (draw) DrawImage(image, &slots[n - 1], cutOut);
            g_EngineFX.ShowImage(image, 1, kMainWindow);
        } else {
            g_EngineFX.ShowImage(image, 0, kMainWindow);
            slots[n - 1] = 0xFFFFFFFF;
            g_EngineFX.SetButtonState(hotspot, 0, kMainWindow);
        }
    }
}

}  // namespace

void CPlant::DisplayFruit()
{
    ShowFruit(*this, m_hFruitImages, true);
}

void CPlant::SetFruitVisibility()
{
    ShowFruit(*this, m_hFruitImages, false);
}

void CPlant::HideDistantFruit()
{
    for (int n = 1; n <= 8; ++n) {
        if (!HoldsFruit(m_wFruitBitsShown, n) || HoldsFruit(m_wFruitBits, n)) continue;
        char image[kNameFieldSize];
        char hotspot[kNameFieldSize + 1];
        FruitNames(m_szName, n, image, hotspot);
        uint32_t& slot = m_hFruitImages[n - 1];
        // A position never drawn has nothing underneath to put back.
        if (slot != 0xFFFFFFFF) {
            RestoreImageBackground(slot, kMainWindow, 0);
            slot = 0xFFFFFFFF;
        }
        g_EngineFX.SetButtonState(hotspot, 0, kMainWindow);
    }
}

CPlantPair::CPlantPair(CPlant* plant1, CPlant* plant2, uint32_t flags)
    : m_pPlant1(plant1), m_pPlant2(plant2), m_dwFlags(flags)
{
}

void CPlantPair::DisplayInDistance(uint32_t redraw)
{
    if (!m_pPlant1 || !m_pPlant2 || !m_pPlant1->m_pSite || !m_pPlant1->m_pCel) return;
    UpdateIfNew(*m_pPlant1);
    UpdateIfNew(*m_pPlant2);
    if (m_pPlant1->m_pSite->m_wState == kSiteBare) {
        HideDistant(m_szDistantImage, kPairSide);
        return;
    }
    char name[kNameFieldSize] = {};
    std::snprintf(name, sizeof name, "%.2s?%.2s%c%.2s%c", m_pPlant1->m_pCel->m_szName,
                  m_pPlant1->m_szSpecies, m_pPlant1->HealthLetter(), m_pPlant2->m_szSpecies,
                  m_pPlant2->HealthLetter());
    ShowDistant(m_szDistantImage, name, kPairSide, (m_dwFlags & kPlantTwoSided) != 0);
    if (redraw) g_EngineFX.RedrawMainWindow();
}

namespace {

// The letters a distant image's health, fruit and site state take as the game goes on.
constexpr const char kHealthLetters[] = "HUD";
constexpr const char kFruitLetters[] = "FN";
constexpr const char kSiteLetters[] = "HU";

// Every side of a distant image whose side letter is left open, on each of the pages, each
// with the words that tell a player what it shows.
void DeclareSides(PageImages& out, std::initializer_list<const char*> pages,
                  char (&name)[kNameFieldSize], size_t side, bool twoSided,
                  const std::string& words)
{
    for (char letter : twoSided ? std::string_view("rl") : std::string_view("c")) {
        name[side] = letter;
        for (const char* page : pages) out.push_back({page, name, {}, PictureOf::kItself, words});
    }
}

// A name as a player reads it on a picture ("Breadfruit"): string `id` of the string table,
// else `otherwise`.
std::string NameWords(uint32_t id, std::string otherwise)
{
    const char* text = id ? FindGameString(id) : nullptr;
    std::string name = text && *text ? text : std::move(otherwise);
    if (!name.empty() && name[0] >= 'a' && name[0] <= 'z')
        name[0] = static_cast<char>(name[0] - 'a' + 'A');
    return name;
}

std::string PlantWords(const CPlant& plant)
{
    return NameWords(plant.m_nNameStringID, plant.m_szSpecies);
}

}  // namespace

const char* HealthLetterWords(char letter)
{
    switch (letter) {
        case 'H':
            return "healthy";
        case 'U':
            return "ailing";
        case 'D':
            return "dead";
        default:
            return nullptr;
    }
}

void CPlant::DeclareImages(PageImages& out) const
{
    if (m_dwFlags & kPlantWaterVine)
        out.push_back({m_szName, kCutImage, {}, PictureOf::kItself, "Vine cut"});
    // The close-up's two letters, its health's and its site's, in every state either comes to:
    // 'X' where the plant shows no such letter or the state has none. Beside them, the word of
    // the plant's health, which every such plant hides as its page is shown.
    if (!(m_dwFlags & kPlantNotSimulated)) {
        for (const auto& [image, words] :
             {std::pair{"healthy", "Plant healthy"}, std::pair{"unhealthy", "Plant ailing"},
              std::pair{"dead", "Plant dead"}})
            out.push_back({m_szName, image, {}, PictureOf::kItself, words});
        const std::string_view healths = (m_dwFlags & kPlantNoHealthLetter) ? "X" : "HUDX";
        const std::string_view sites = (m_dwFlags & kPlantNoSiteLetter) || !m_pSite ? "X" : "DHUX";
        for (char health : healths)
            for (char site : sites) out.push_back({m_szName, std::string{health, site}});
    }
    // The distant image in every state the plant and its site come to, on the view and on the
    // plant's own page, which shows it too.
    if ((m_dwFlags & kPlantDistantImage) && !(m_dwFlags & kPlantNeverDistant) && m_pSite &&
        m_pCel) {
        for (const char* health = kHealthLetters; *health; ++health)
            for (const char* fruit = kFruitLetters; *fruit; ++fruit)
                for (const char* site = kSiteLetters; *site; ++site) {
                    char name[kNameFieldSize] = {};
                    std::snprintf(name, sizeof name, "%.2s%.2s?%c%c%c", m_pCel->m_szName,
                                  m_szSpecies, *health, *fruit, *site);
                    std::string words = PlantWords(*this) + " " + HealthLetterWords(*health);
                    if (*fruit == 'F') words += ", in fruit";
                    if (*site == 'U') words += ", site ailing";
                    DeclareSides(out, {m_pSite->m_szName, m_szName}, name, kPlantSide,
                                 (m_dwFlags & kPlantTwoSided) != 0, words);
                }
    }
    // Each fruit it bears shows on the view it stands in too: drawn apart there, or shown as a
    // way opens at the site.
    if (!m_pSite) return;
    std::string fruitWords[8];
    for (const CGameObj* object : g_World.m_objects) {
        const auto* fruit = dynamic_cast<const CFruit*>(object);
        if (!fruit || fruit->m_pPlant != this || fruit->m_dwIndex < 1 || fruit->m_dwIndex > 8)
            continue;
        char image[kNameFieldSize];
        char hotspot[kNameFieldSize + 1];
        FruitNames(m_szName, static_cast<int>(fruit->m_dwIndex), image, hotspot);
        const std::string& words = fruitWords[fruit->m_dwIndex - 1] =
            NameWords(fruit->m_nNameStringID, image);
        out.push_back({m_pSite->m_szName, image, {}, PictureOf::kItself, words});
        // The close-up shows the fruit it bears at each place too.
        if (m_dwFlags & kPlantCloseUpFruit) {
            std::snprintf(image, sizeof image, "fruit%u", fruit->m_dwIndex);
            out.push_back({m_szName, image, {}, PictureOf::kItself, words});
        }
    }
    // A plant that draws its fruit where it is seen from afar draws it on its own page too, which
    // shows it so, at each of the eight places: one where no fruit grows is only ever hidden.
    if (!(m_dwFlags & kPlantDistantFruit)) return;
    for (int n = 1; n <= 8; ++n) {
        char image[kNameFieldSize];
        char hotspot[kNameFieldSize + 1];
        FruitNames(m_szName, n, image, hotspot);
        const std::string& words = fruitWords[n - 1];
        for (const char* page : {static_cast<const char*>(m_pSite->m_szName), m_szName})
            out.push_back({page, image, {}, PictureOf::kItself,
                           words.empty() ? PlantWords(*this) + " fruit" : words});
    }
}

void CPlantPair::DeclareImages(PageImages& out) const
{
    if (!m_pPlant1 || !m_pPlant2 || !m_pPlant1->m_pSite || !m_pPlant1->m_pCel) return;
    for (const char* health1 = kHealthLetters; *health1; ++health1)
        for (const char* health2 = kHealthLetters; *health2; ++health2) {
            char name[kNameFieldSize] = {};
            std::snprintf(name, sizeof name, "%.2s?%.2s%c%.2s%c", m_pPlant1->m_pCel->m_szName,
                          m_pPlant1->m_szSpecies, *health1, m_pPlant2->m_szSpecies, *health2);
            DeclareSides(out, {m_pPlant1->m_pSite->m_szName}, name, kPairSide,
                         (m_dwFlags & kPlantTwoSided) != 0,
                         PlantWords(*m_pPlant1) + " " + HealthLetterWords(*health1) + ", " +
                             PlantWords(*m_pPlant2) + " " + HealthLetterWords(*health2));
        }
}
