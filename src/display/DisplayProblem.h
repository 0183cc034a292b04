#pragma once

#include <QString>

namespace qarn {

// Something in a display file its author has to fix. The reader goes on after
// each one, as the runtime does; these say what it had to pass over.
struct DisplayProblem {
    enum class Kind {
        NotANumber,     // a number was expected
        MissingFile,    // a code, picture or logo file named by the display cannot be read
        UnknownKind,    // an object whose kind name is none of the eleven
        MissingId,      // a version 1 object without a usable "Id": it cannot be placed
        DuplicateId,    // two version 1 objects of one kind with the same "Id"
        DuplicateName,  // two objects under one name: only the first is reached
        ZOrderNoObject, // a z-order entry that names no object
        TimerInterval,  // a timer interval outside what a timer accepts
        EarlyEnd,       // a version 2 file that ends before what it announces
        ExtraObject,    // a version 2 object line beyond "CANT_OBJETOS"
        MetaItem,       // a meta-object item that cannot be attached to a group
        TooManyItems,   // combo box items or group members beyond the slots
    };
    Kind kind;
    QString where; // "section [3]", "line 14", or empty for the whole display
    QString message;
};

// "notANumber", "missingFile", ... as the check report names them.
QString problemKindName(DisplayProblem::Kind kind);

} // namespace qarn
