/*
 * Reads a property list with a streaming XML reader into a tree of PlistValue, recursing once per
 * nesting level. readFile hands its bytes to parse, which runs a one-use Reader; a refusal is
 * noted in failed_, which ends the container loops and makes run drop the whole tree, so a
 * document ends with either a root or an error. Numbers and dates are kept as text and converted
 * only when toInteger or toDate is called, so a malformed one shows up there as an exception, not
 * during parsing.
 */
#include "library/musiclibrary/PropertyList.h"

#include <QFile>
#include <QXmlStreamReader>
#include <stdexcept>

namespace {

// Bounds the recursion through readDict and readArray, which would otherwise let deep nesting
// exhaust the stack. The root is depth 0, so a value at depth 128 is still read and one at 129
// fails.
constexpr int kMaxDepth = 128;

[[noreturn]] void wrongType(const char* wanted) {
    throw std::runtime_error(std::string("property list value is not ") + wanted);
}

class Reader {
  public:
    explicit Reader(const QByteArray& bytes) : xml_(bytes) {}

    PlistDocument run() {
        PlistDocument doc;
        while (!xml_.atEnd()) {
            xml_.readNext();
            // A document type without entity declarations passes, as property lists commonly carry
            // one. The check can sit ahead of the root element's because XML puts the document
            // type before the root.
            if (xml_.isDTD() && !xml_.entityDeclarations().isEmpty()) {
                doc.error = QStringLiteral("The library file declares entities.");
                return doc;
            }
            if (xml_.isStartElement()) {
                if (xml_.name() != QLatin1String("plist")) {
                    doc.error = QStringLiteral("The library file is not a property list.");
                    return doc;
                }
                if (!nextElement()) break;
                PlistValue value = readValue(0);
                if (failed_.isEmpty() && !xml_.hasError()) doc.root = std::move(value);
                break;
            }
        }
        if (xml_.hasError()) doc.error = xml_.errorString();
        // Assigned after the XML error so that the more specific refusal wins when both are
        // present.
        if (!failed_.isEmpty()) doc.error = failed_;
        if (!doc.root && doc.error.isEmpty())
            doc.error = QStringLiteral("The library file holds no property list.");
        if (!doc.error.isEmpty()) doc.root.reset();
        return doc;
    }

  private:
    // Moves to the next start element inside the current one; false at its end.
    bool nextElement() {
        while (xml_.readNextStartElement()) return true;
        return false;
    }

    PlistValue readValue(int depth) {
        if (depth > kMaxDepth) {
            failed_ = QStringLiteral("The library file nests too deeply.");
            xml_.skipCurrentElement();
            return {};
        }
        const auto name = xml_.name();
        using T = PlistValue::Type;
        if (name == QLatin1String("dict")) return readDict(depth);
        if (name == QLatin1String("array")) return readArray(depth);
        if (name == QLatin1String("true") || name == QLatin1String("false")) {
            // name is a view into the reader's data, so it is copied before skipCurrentElement
            // moves on.
            PlistValue v = PlistValue::string(T::Bool, name.toString());
            xml_.skipCurrentElement();
            return v;
        }
        T type = T::None;
        if (name == QLatin1String("string")) type = T::String;
        if (name == QLatin1String("integer")) type = T::Integer;
        if (name == QLatin1String("real")) type = T::Real;
        if (name == QLatin1String("date")) type = T::Date;
        if (name == QLatin1String("data")) type = T::Data;
        if (type == T::None) {
            failed_ = QStringLiteral("Unknown property list element <%1>.").arg(name);
            xml_.skipCurrentElement();
            return {};
        }
        return PlistValue::string(type, readText());
    }

    // The element's text; a reference to an entity the document does not resolve would be
    // dropped silently, so it fails the read instead.
    QString readText() {
        // Text can arrive in several pieces, for example around a comment, so they are joined
        // until the end element. After a failure the loop still runs on to that end element, which
        // keeps the reader's position in step with the callers.
        QString text;
        while (!xml_.atEnd()) {
            xml_.readNext();
            if (xml_.isCharacters()) {
                text += xml_.text();
            } else if (xml_.isEntityReference()) {
                failed_ =
                    QStringLiteral("The library file refers to the entity &%1;.").arg(xml_.name());
            } else if (xml_.isEndElement()) {
                break;
            } else if (xml_.isStartElement()) {
                failed_ = QStringLiteral("A text value holds an element.");
                xml_.skipCurrentElement();
            }
        }
        return text;
    }

    PlistValue readDict(int depth) {
        PlistValue dict = PlistValue::dict();
        // nextElement also returns false on an XML error, so a cut-off file leaves this loop like
        // a finished dictionary; run tells the two apart with hasError.
        while (failed_.isEmpty() && nextElement()) {
            if (xml_.name() != QLatin1String("key")) {
                failed_ = QStringLiteral("A dictionary value has no key.");
                xml_.skipCurrentElement();
                break;
            }
            QString key = readText();
            if (!nextElement()) {
                failed_ = QStringLiteral("The key \u201C%1\u201D has no value.").arg(key);
                break;
            }
            dict.append(std::move(key), readValue(depth + 1));
        }
        return dict;
    }

    PlistValue readArray(int depth) {
        PlistValue array = PlistValue::array();
        while (failed_.isEmpty() && nextElement()) array.append(readValue(depth + 1));
        return array;
    }

    QXmlStreamReader xml_;
    QString failed_;
};

}  // namespace

// The pointer leads into items_, so a later append to this value can leave it dangling.
const PlistValue* PlistValue::find(const QString& key) const {
    if (type_ != Type::Dict) return nullptr;
    const auto it = keys_.constFind(key);
    return it == keys_.constEnd() ? nullptr : &items_[static_cast<size_t>(*it)];
}

QString PlistValue::toString() const {
    if (type_ != Type::String) wrongType("a string");
    return text_;
}

std::int64_t PlistValue::toInteger() const {
    if (type_ != Type::Integer) wrongType("an integer");
    bool ok = false;
    // The conversion fails on empty text, a fraction or a number outside 64 bits, and the failure
    // is thrown rather than read as 0.
    const qint64 n = text_.trimmed().toLongLong(&ok);
    if (!ok) wrongType("a whole number");
    return n;
}

bool PlistValue::toBool() const {
    if (type_ != Type::Bool) wrongType("a boolean");
    return flag_;
}

QDateTime PlistValue::toDate() const {
    if (type_ != Type::Date) wrongType("a date");
    QDateTime date = QDateTime::fromString(text_.trimmed(), Qt::ISODate);
    if (!date.isValid()) wrongType("a valid date");
    return date;
}

PlistValue PlistValue::string(Type type, QString text) {
    PlistValue v;
    v.type_ = type;
    if (type == Type::Bool) v.flag_ = text == QLatin1String("true");
    v.text_ = std::move(text);
    return v;
}

PlistValue PlistValue::dict() {
    PlistValue v;
    v.type_ = Type::Dict;
    return v;
}

PlistValue PlistValue::array() {
    PlistValue v;
    v.type_ = Type::Array;
    return v;
}

void PlistValue::append(QString key, PlistValue value) {
    // A repeated key keeps its first value's place and takes the later value.
    const auto it = keys_.constFind(key);
    if (it != keys_.constEnd()) {
        items_[static_cast<size_t>(*it)] = std::move(value);
        return;
    }
    // The index is the size before the push, so this line must come first: the first key gets 0,
    // the second 1. Appending A, B, A leaves two items, with the third value at index 0.
    keys_.insert(std::move(key), static_cast<int>(items_.size()));
    items_.push_back(std::move(value));
}

void PlistValue::append(PlistValue value) { items_.push_back(std::move(value)); }

namespace PropertyList {

PlistDocument parse(const QByteArray& bytes) {
    if (bytes.size() > kMaxBytes) return {{}, QStringLiteral("The library file is too large.")};
    return Reader(bytes).run();
}

PlistDocument readFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {{}, file.errorString()};
    // Asked before readAll so that an oversized file is not loaded into memory; parse then checks
    // the bytes actually read.
    if (file.size() > kMaxBytes) return {{}, QStringLiteral("The library file is too large.")};
    return parse(file.readAll());
}

}  // namespace PropertyList
