#include "vbscript/LibraryObjects.h"

#include "vbscript/Variant.h"

namespace vbs {

std::shared_ptr<HostObject> CreateLibraryObject(std::string_view progId) {
    std::string name = LowerName(progId);
    if (name == "scripting.dictionary") return NewDictionary();
    if (name == "scripting.filesystemobject") return NewFileSystemObject();
    if (name == "vbscript.regexp") return NewRegExp();
    return nullptr;
}

Variant VariantArray(std::vector<Variant> items) {
    auto arr = MakeArray();
    arr->dims.push_back({0, static_cast<int32_t>(items.size())});
    arr->data = std::move(items);
    return Variant::array(std::move(arr));
}

} // namespace vbs
