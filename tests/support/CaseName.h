#pragma once

#include <cctype>
#include <string>

// Names parameterised GoogleTest cases after their `name` field.
struct CaseName {
    template <class Info> std::string operator()(const Info& info) const {
        std::string n = info.param.name;
        for (char& ch : n)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    }
};
