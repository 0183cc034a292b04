#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

// An INI file in memory with the semantics of the Windows profile-string
// functions, which every settings, project, log and version 1 display file of
// the installation is written for:
//  - sections and keys compare without regard to letter case; blanks around
//    them do not count;
//  - the first section of a name, and the first key of a name within it, win;
//  - a value is read without the blanks around it and without one enclosing
//    pair of matching quotes;
//  - lines starting with ';' are comments, other lines without '=' are kept
//    but never match;
//  - writing changes only the line of the key (or adds one line, or a section
//    at the end of the file); every other byte of the file stays as it was.
// Parsing is linear and look-ups are hashed, so a display file with tens of
// thousands of keys reads fast.
class IniDocument {
public:
    // What GetPrivateProfileString hands back: at most 254 characters.
    static constexpr qsizetype kMaxValueLength = 254;

    IniDocument() = default;
    static IniDocument parse(const QByteArray& windows1252Bytes);
    QByteArray serialize() const;

    // The value as the profile-string read delivers it, uncut; nullopt when the
    // section or key is missing.
    std::optional<QString> value(const QString& section, const QString& key) const;
    // The full profile-string read: the default when missing, cut to 254.
    QString readValue(const QString& section, const QString& key, const QString& defaultValue) const;
    // Section names in file order, every header counted.
    QStringList sectionNames() const;
    // Key names of the first section of that name, in file order.
    QStringList keyNames(const QString& section) const;

    // The profile-string write: line breaks in the value become blanks; the
    // key's line is rewritten in place, or a key line is added after the last
    // non-blank line of its section, or the section is added at the end.
    void setValue(const QString& section, const QString& key, const QString& value);
    // Writes the value under `key`, or under the first of "key (2)", "key (3)"
    // ... that is free, so an existing value is never replaced. Returns the key used.
    QString addValue(const QString& section, const QString& key, const QString& value);

private:
    enum class LineKind { Other, Comment, Section, Key };
    struct Line {
        QString text;   // without its line end
        QByteArray end; // "\r\n", "\n" or empty for a last line without one
        LineKind kind = LineKind::Other;
        QString name;   // section or key name, trimmed
        qsizetype valueStart = 0; // Key: index of the first character after '='
    };
    struct SectionIndex {
        qsizetype header = -1;
        qsizetype last = -1; // last line belonging to the section
        QHash<QString, qsizetype> keys; // case-folded key -> line
    };

    static Line classify(QString text, QByteArray end);
    void reindex();
    const SectionIndex* findSection(const QString& section) const;
    QByteArray newLineEnd() const;
    void terminateLine(qsizetype index);

    std::vector<Line> lines_;
    QHash<QString, SectionIndex> sections_; // case-folded name -> first section
};
