// Names the UI component types and their fields for scene files and template copies.
#pragma once

namespace ls {

class TypeRegistry;
void RegisterUiTypes(TypeRegistry& types);

}  // namespace ls
