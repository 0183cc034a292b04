#pragma once

// Parser: tokens → a resolved syntax tree (Ast.h).
//
// The whole text is checked before any of it runs: the first syntax error
// comes back with its number, standard description and line, and no unit.
// Procedure-local names are given frame slots once the procedure is complete
// (Dim may follow the first use); names of class members inside a class
// resolve once the class is complete; other names are left for the
// interpreter to find in the host.

#include <memory>
#include <string_view>

#include "vbscript/Ast.h"
#include "vbscript/Errors.h"

namespace vbs {

struct ParseResult {
    std::unique_ptr<Unit> unit; // null on error
    ScriptError error;
};

// A text for addCode: statements, procedures and classes.
ParseResult ParseProgram(std::string_view source);

// A text for eval: one expression.
ParseResult ParseExpression(std::string_view source);

} // namespace vbs
