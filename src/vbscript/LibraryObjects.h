#pragma once

// The objects of the standard library scripts create by name:
// CreateObject("Scripting.Dictionary"), CreateObject("Scripting.FileSystemObject"),
// CreateObject("VBScript.RegExp") and New RegExp.

#include <memory>
#include <string_view>

#include "vbscript/HostObject.h"

namespace vbs {

// The object a ProgID names (case-insensitive), or null when none.
std::shared_ptr<HostObject> CreateLibraryObject(std::string_view progId);

std::shared_ptr<HostObject> NewDictionary();
std::shared_ptr<HostObject> NewRegExp();
std::shared_ptr<HostObject> NewFileSystemObject();

// A Variant array (one dimension, from 0) of `items`.
Variant VariantArray(std::vector<Variant> items);

} // namespace vbs
