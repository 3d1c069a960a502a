// Where a machine stands: the site whose view shows it, the page a machine's own page returns
// to when it opens a way there.
#pragma once

#include <string>

class CFeature;

// The first site of the world that holds the feature; empty when none does.
std::string SiteViewOf(const CFeature& feature);
