/*
 * Looks the name up in the skeleton's data and plays nothing.
 */
#include "template_support.hpp"

namespace ls::game::testing {

bool Has(SkeletonAnimation& s, const std::string& name) {
  return s.Skeleton().data().FindAnimation(name) != nullptr;
}

}  // namespace ls::game::testing
