/*
 * Maps each problem kind to the lower camel case name that the check report writes for it.
 */
#include "display/DisplayProblem.h"

namespace qarn {

QString problemKindName(DisplayProblem::Kind kind) {
    using K = DisplayProblem::Kind;
    // There is no default case, so a compiler can warn when a kind is added without a name.
    switch (kind) {
    case K::NotANumber:
        return QStringLiteral("notANumber");
    case K::MissingFile:
        return QStringLiteral("missingFile");
    case K::UnknownKind:
        return QStringLiteral("unknownKind");
    case K::MissingId:
        return QStringLiteral("missingId");
    case K::DuplicateId:
        return QStringLiteral("duplicateId");
    case K::DuplicateName:
        return QStringLiteral("duplicateName");
    case K::ZOrderNoObject:
        return QStringLiteral("zOrderNoObject");
    case K::TimerInterval:
        return QStringLiteral("timerInterval");
    case K::EarlyEnd:
        return QStringLiteral("earlyEnd");
    case K::ExtraObject:
        return QStringLiteral("extraObject");
    case K::MetaItem:
        return QStringLiteral("metaItem");
    case K::TooManyItems:
        return QStringLiteral("tooManyItems");
    }
    // Reached only for a value outside the enumerators, such as one cast from an integer, which
    // gets an empty name.
    return QString();
}

} // namespace qarn
