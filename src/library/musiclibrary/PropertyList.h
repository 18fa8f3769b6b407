#pragma once
// An XML property list (the format a music library exports itself in) read into a tree of
// values: dictionaries, arrays, strings, integers, reals, booleans, dates and data. The
// reader takes no document type definitions with entity declarations and no entity
// references beyond the five XML ones, and refuses input above a size cap, so a crafted
// file can neither expand nor reach outside itself.
#include <QByteArray>
#include <QDateTime>
#include <QMap>
#include <QString>
#include <memory>
#include <optional>
#include <vector>

class PlistValue {
  public:
    enum class Type { None, Dict, Array, String, Integer, Real, Bool, Date, Data };

    Type type() const { return type_; }
    bool isDict() const { return type_ == Type::Dict; }
    bool isArray() const { return type_ == Type::Array; }

    // Dictionary look-up; null when this is no dictionary or the key is absent.
    const PlistValue* find(const QString& key) const;
    const std::vector<PlistValue>& items() const { return items_; }
    const QMap<QString, int>& keys() const { return keys_; }

    // Typed reads of a present value: they throw std::runtime_error when the value has
    // another type, so a damaged library is reported rather than read as something else.
    QString toString() const;
    std::int64_t toInteger() const;
    bool toBool() const;
    QDateTime toDate() const;

    static PlistValue string(Type type, QString text);
    static PlistValue dict();
    static PlistValue array();
    void append(QString key, PlistValue value);  // dictionaries
    void append(PlistValue value);               // arrays

  private:
    Type type_ = Type::None;
    QString text_;  // strings, numbers, dates and data as written
    bool flag_ = false;
    std::vector<PlistValue> items_;
    QMap<QString, int> keys_;  // dictionary key -> index in items_
};

struct PlistDocument {
    std::optional<PlistValue> root;  // empty when the file was refused
    QString error;
};

namespace PropertyList {

// Larger files are refused (a music library of a few hundred thousand tracks is well below).
constexpr qint64 kMaxBytes = 512LL * 1024 * 1024;

PlistDocument parse(const QByteArray& bytes);
PlistDocument readFile(const QString& path);

}  // namespace PropertyList
