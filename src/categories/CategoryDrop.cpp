#include "categories/CategoryDrop.h"

#include <QStringList>

#include "categories/CategoryAssignment.h"
#include "core/TR.h"
#include "library/zuDb.h"

namespace categories {

namespace {
constexpr int kCategoriesField = 6;

// Replaces `from` by `to`; a track that already carries `to` just loses `from`, so it never
// ends up with the same category twice.
void moveCategory(zuDb& db, std::int64_t record, const QString& from, const QString& to) {
    const QString text = db.categories(record, 0);
    if (from.isEmpty() || !carries(text, from)) return;
    if (!carries(text, to)) {
        db.categoryReplace(record, 0, from, to);
        return;
    }
    QStringList kept;
    for (const QString& name : text.split(u'/', Qt::SkipEmptyParts))
        if (name.compare(from, Qt::CaseInsensitive) != 0) kept.append(name);
    db.categories(record, 0, kept.join(u'/'));
}

}  // namespace

DropRule dropRule(const QString& target, DropKeys keys) {
    // The uncategorized row is matched by its text in either language's spelling.
    if (target.compare(QLatin1String("uncategorized"), Qt::CaseInsensitive) == 0 ||
        target.compare(TR::TRUncategorized(), Qt::CaseInsensitive) == 0)
        return DropRule::Strip;
    if (keys.option || keys.control) return DropRule::Only;
    if (keys.shift) return DropRule::Move;
    return DropRule::Add;
}

void applyDrop(zuDb& db, const std::vector<std::int64_t>& records, const QString& target,
               const QString& selected, DropKeys keys) {
    const DropRule rule = dropRule(target, keys);
    for (const std::int64_t record : records) {
        switch (rule) {
            case DropRule::Strip:
                db.categories(record, 0, QString());
                break;
            case DropRule::Only:
                db.categories(record, 0, target);
                break;
            case DropRule::Move:
                moveCategory(db, record, selected, target);
                break;
            case DropRule::Add:
                db.categoryAdd(record, 0, target);
                break;
        }
        db.updateTags(record, true, kCategoriesField);
    }
}

}  // namespace categories
