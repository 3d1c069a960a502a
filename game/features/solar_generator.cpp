/*
 * A generator whose output is the world's present sunlight divided by 36: a sunlight of 72 gives
 * 2.
 */
#include "game/features/solar_generator.h"

#include "game/world/world.h"

CSolarGenerator::CSolarGenerator(const char* name, uint32_t flags) : CGenerator(name, flags) {}

uint32_t CSolarGenerator::GetSize()
{
    return sizeof *this;
}

double CSolarGenerator::Generation() const
{
    return g_World.m_dSunlight / 36.0;
}

void CSolarGenerator::Start() {}

void CSolarGenerator::Stop() {}
