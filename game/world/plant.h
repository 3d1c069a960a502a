// Plants and plant pairs of the sites. The world owns the plants; a site owns its pairs.
#pragma once

#include <cstdint>

class CPlant {
public:
    // The name is cut to 11 characters.
    CPlant(const char* name, uint32_t flags);
    CPlant(const CPlant&) = delete;
    CPlant& operator=(const CPlant&) = delete;

    // Whole name, without regard to case.
    bool IsNamed(const char* name) const;
    void Update(uint32_t now);
    void Dump();
    void Display(uint32_t redraw);
    // Shows the plant and its fruit from the site.
    void ShowInDistance(uint32_t siteEntry);
    // Refreshes the fruit images after a path opened.
    void SetFruitVisibility();
    // The player reaches into the plant (a cactus hurts).
    void Touch(const char* hotspot);

    // Bit 3 (0x8): not shown as dead.
    uint32_t m_dwFlags = 0;
    char m_szName[12] = {};
    double m_dShortTermHealth = 1.0;
    double m_dLongTermHealth = 1.0;
    double m_dHealth = 1.0;  // the lower of the two
    uint32_t m_dwHealthState = 1;
};

class CPlantPair {
public:
    // Shows the pair's distant image.
    void Display(uint32_t siteEntry);
};
