// The known name closest to a misspelt one, for "did you mean ...?" in the setup checks.
#pragma once
#include <string>
#include <vector>

namespace pack {

// The candidate nearest to `name` (letters in any case; a swapped pair of neighbours counts as
// one edit), or "" when none is close enough to be a likely typo.
std::string NearestName(const std::string& name, const std::vector<std::string>& candidates);

}  // namespace pack
