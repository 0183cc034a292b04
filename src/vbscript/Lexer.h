#pragma once

// Lexer: VBScript source text → tokens.
//
// Tokens point into the source (offset and length) and carry the line and
// column where they start, so every diagnostic has a position without copying
// text. Literal values are decoded here. Line continuations (" _" at the end
// of a line) are swallowed; comments (' and Rem) vanish; each end of line
// becomes a Newline token, each ':' a Colon token.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "vbscript/Errors.h"

namespace vbs {

enum class Tok : uint8_t {
    End,
    Newline,
    Colon,
    Identifier,
    Integer,
    Real,
    String,
    Date,
    LParen,
    RParen,
    Comma,
    Dot,
    Plus,
    Minus,
    Star,
    Slash,
    Backslash,
    Caret,
    Amp,
    Eq,
    Ne,
    Lt,
    Gt,
    Le,
    Ge,
};

// Reserved words the parser asks about. Words after '.' are always member
// names, whatever they spell.
enum class Kw : uint8_t {
    None,
    And,
    ByRef,
    ByVal,
    Call,
    Case,
    Class,
    Const,
    Default,
    Dim,
    Do,
    Each,
    Else,
    ElseIf,
    Empty,
    End,
    Eqv,
    Erase,
    Error,
    Exit,
    Explicit,
    False,
    For,
    Function,
    Get,
    GoTo,
    If,
    Imp,
    In,
    Is,
    Let,
    Loop,
    Me,
    Mod,
    New,
    Next,
    Not,
    Nothing,
    Null,
    On,
    Option,
    Or,
    Preserve,
    Private,
    Property,
    Public,
    ReDim,
    Resume,
    Select,
    Set,
    Step,
    Sub,
    Then,
    To,
    True,
    Until,
    Wend,
    While,
    With,
    Xor,
};

struct Token {
    Tok kind = Tok::End;
    Kw kw = Kw::None;
    bool spaceBefore = false; // blank between this and the previous token
    uint32_t start = 0;
    uint32_t length = 0;
    int line = 1;
    int column = 1;
    double number = 0; // Integer (with `integerIsLong`), Real and Date literals
    bool integerIsLong = false;
    std::string text; // decoded String literal; identifier spelling
};

struct LexResult {
    std::vector<Token> tokens; // always ends with End
    ScriptError error;         // number 0 when the text is well formed
};

LexResult Tokenize(std::string_view source);

// Parses the text of a date literal or date string ("12/4/2026 3:36:06 PM",
// "2026-12-04", "15:30") into a serial date. False when it is not a date.
bool ParseDateText(std::string_view text, double& out);

} // namespace vbs
