#pragma once

#include "core/Windows1252.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

namespace qarn {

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
// The document keeps the file's own Windows-1252 bytes and only indexes them:
// parsing allocates nothing per line, sections are hashed and a key is looked
// up within its section, so a display file with hundreds of thousands of
// lines reads in a few milliseconds. Text is converted only for the values read.
class IniDocument {
    struct SectionRange;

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
    QString readValue(const QString& section, const QString& key,
                      const QString& defaultValue) const;
    // A section found once, for a reader of many of its keys (a display
    // object's); valid until the document changes. Reads of a missing section
    // give the default.
    class Section {
        friend class IniDocument;
        const SectionRange* range_ = nullptr;
    };
    Section section(const QString& name) const;
    std::optional<QString> value(Section section, const QString& key) const;
    QString readValue(Section section, const QString& key, const QString& defaultValue) const;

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
    enum class LineKind : quint8 { Other, Comment, Section, Key };
    // One line of text_, by position. Kept small: a display file has hundreds
    // of thousands of lines.
    struct Line {
        qint32 start = 0;
        qint32 length = 0;    // without the line end
        qint32 nameStart = 0; // section or key name, trimmed, relative to start
        qint32 nameLength = 0;
        quint8 endLength = 0; // 0 (last line without one), 1 (LF) or 2 (CR LF)
        LineKind kind = LineKind::Other;
    };
    // A section or key name, compared and hashed without regard to case; it points into text_.
    struct NameKey {
        QByteArrayView name;
        friend bool operator==(const NameKey& a, const NameKey& b) {
            return Windows1252::equalIgnoringCase(a.name, b.name);
        }
        friend size_t qHash(const NameKey& key, size_t seed) {
            return Windows1252::hashIgnoringCase(key.name, seed);
        }
    };

    struct SectionRange {
        qsizetype header = -1;
        qsizetype last = -1; // last non-blank line belonging to the section
        // Keys of a long section (a trend chart's has hundreds), hashed on its
        // first look-up; short sections are scanned.
        mutable std::shared_ptr<QHash<NameKey, qsizetype>> keys;
    };

    void index();
    QByteArrayView lineText(const Line& line) const {
        return QByteArrayView(text_).sliced(line.start, line.length);
    }
    QByteArrayView lineName(const Line& line) const {
        return QByteArrayView(text_).sliced(line.start + line.nameStart, line.nameLength);
    }
    const SectionRange* findSection(QByteArrayView section) const;
    qsizetype findKey(const SectionRange& range, QByteArrayView key) const;
    qsizetype findKey(const QString& section, const QString& key) const;
    QByteArray lineEnd() const;
    // What closes `line` before a line is added after it: nothing when it has
    // its end, otherwise `end`.
    QByteArray closingEnd(const Line& line, const QByteArray& end) const;
    // Replaces `length` bytes at `position` by `replacement` and indexes anew.
    void splice(qsizetype position, qsizetype length, const QByteArray& replacement);

    QByteArray text_; // the file as it is on disk
    std::vector<Line> lines_;
    QHash<NameKey, SectionRange> sections_; // first section of each name
};

} // namespace qarn
