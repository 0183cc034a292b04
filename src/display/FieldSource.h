#pragma once

#include "display/CodeFiles.h"
#include "display/DisplayDocument.h"
#include "display/DisplayProblem.h"
#include "display/TaggedLine.h"

#include "core/IniDocument.h"

#include <QString>
#include <QStringView>

#include <vector>

namespace qarn {

// What one reading of a display gathers besides the DisplayDocument itself.
struct ReadState {
    DisplayLayout layout = DisplayLayout::Version1;
    CodeFiles files;
    std::vector<DisplayProblem> problems;

    void report(DisplayProblem::Kind kind, const QString& where, const QString& message) {
        problems.push_back({kind, where, message});
    }
};

// A key under its name in each layout (most keys are spelled alike in both).
struct FieldKey {
    QStringView v1;
    QStringView v2;
    // From literals, whose length is known without counting.
    template <qsizetype N> FieldKey(const char16_t (&both)[N]) : v1(both, N - 1), v2(both, N - 1) {}
    template <qsizetype N, qsizetype M>
    FieldKey(const char16_t (&version1)[N], const char16_t (&version2)[M])
        : v1(version1, N - 1), v2(version2, M - 1) {}
    explicit FieldKey(QStringView both) : v1(both), v2(both) {}
};

// The values of one object (or of the display's own settings): a section of a
// version 1 key file or one version 2 line. Reading follows the platform's
// rules: a missing version 1 key gives its default, a missing version 2 tag an
// empty text; a value that is not a number (an empty one included) leaves the
// field as it is and, when the source stops at bad numbers (lines and timers),
// ends the reading of the whole object. Bad numbers are reported; an empty one
// only where it ends the object, since elsewhere it is just a key left out.
class FieldSource {
public:
    FieldSource(ReadState& state, const IniDocument& document, QString section, double unitFactor,
                bool stopsAtBadNumber);
    FieldSource(ReadState& state, const TaggedLine& line, int lineNumber, double unitFactor,
                bool stopsAtBadNumber);

    DisplayLayout layout() const { return state_.layout; }
    // The version 2 line read from; nullptr for a version 1 section.
    const TaggedLine* line() const { return line_; }
    bool abandoned() const { return abandoned_; }
    const QString& where() const { return where_; }
    // Names the object in messages once its name is known.
    void setSubject(const QString& subject) { subject_ = subject; }
    // The same for an object, without building the text until a message needs it.
    void setSubject(ObjectKind kind, const QString& name) {
        subjectKind_ = kind;
        subjectName_ = name;
    }

    // The text: a missing key gives the default (version 1) or "" (version 2).
    QString text(FieldKey key, QStringView version1Default = {});
    void text(FieldKey key, QString& out, QStringView version1Default = {});
    // Each numeric read answers whether it stored a value.
    bool int16(FieldKey key, qint16& out, QStringView version1Default = {});
    bool int32(FieldKey key, qint32& out, QStringView version1Default = {});
    bool real(FieldKey key, double& out, QStringView version1Default = {});
    bool boolean(FieldKey key, bool& out, QStringView version1Default = {});
    // A coordinate: divided by the unit factor as it is read.
    bool coordinate(FieldKey key, double& out, QStringView version1Default = {});
    // A number as the caller checks it further; reports and returns nullopt
    // when the text is not a number.
    std::optional<double> number(FieldKey key, QStringView version1Default = {});

    // A code file: its name is stored and its whole text read from the objects
    // folder. An unreadable file leaves the text empty and is reported.
    void codeFile(FieldKey key, CodeText& out);
    // A plain and numbered code pair: the numbered name counts only when the
    // plain one is given. Version 1 files have the plain file only.
    void codePair(FieldKey plain, QStringView numberedVersion2Key, CodeText& out);
    // A picture (or logo) file: the full path is stored; a missing file is reported.
    void pictureFile(FieldKey key, QString& file, QString& path);

    // Reports a bad value for a field that is not read through this source.
    void reportNotANumber(QStringView key, QStringView value);
    void report(DisplayProblem::Kind kind, const QString& message);

private:
    QStringView keyName(FieldKey key) const;
    // Returns the value, or nullopt when the source has been abandoned.
    std::optional<QString> raw(FieldKey key, QStringView version1Default);
    void badNumber(QStringView key, const QString& value);
    template <class T, class Convert>
    bool convertInto(FieldKey key, QStringView version1Default, T& out, Convert convert);
    QString describe() const;
    void loadCode(const QString& fileName, QStringView key, QString& text);

    ReadState& state_;
    const IniDocument* document_ = nullptr;
    IniDocument::Section section_;
    const TaggedLine* line_ = nullptr;
    double unitFactor_;
    bool stopsAtBadNumber_;
    bool abandoned_ = false;
    QString where_;
    QString subject_;
    std::optional<ObjectKind> subjectKind_;
    QString subjectName_;
};

} // namespace qarn
