#pragma once
// A small library for the rotation tests: records with a title, artist, categories and path.
#include <QString>
#include <functional>

#include "library/zuDb.h"

class RotationTestDb : public zuDb {
  public:
    using zuDb::rec;
    // Stand-ins for the draw's tests of a candidate, when set.
    std::function<bool(Index)> allowNow;
    std::function<bool(Index)> fileExists;
    std::function<bool()> multicat;
    // Stands in for the refresh a load starts on its own thread (which would reorder the
    // rotations while a test reads them), when set.
    std::function<void()> refreshStandIn;
    void shoeboxRefresh() override {
        if (refreshStandIn)
            refreshStandIn();
        else
            zuDb::shoeboxRefresh();
    }
    bool restrictionsAllowNow(Index record) override {
        return allowNow ? allowNow(record) : zuDb::restrictionsAllowNow(record);
    }
    bool songFileExists(Index record) override {
        return fileExists ? fileExists(record) : zuDb::songFileExists(record);
    }
    bool multicatReconciliation() override {
        return multicat ? multicat() : zuDb::multicatReconciliation();
    }
    void setCategories(std::initializer_list<const char*> names) {
        categoryList_[1] = QStringLiteral("*");
        Index n = 1;
        for (const char* name : names)
            categoryList_[static_cast<size_t>(++n)] = QString::fromUtf8(name);
        categoryListCount_ = n;
    }
    void setCount(Index n) { categoryListCount_ = n; }
    // Adds a record in title order (titles are generated to sort as they are added).
    Index add(const QString& artist, const QString& cats,
              const QString& path = QStringLiteral("/x.mp3")) {
        const Index r = newRecord();
        title(r, 0, QStringLiteral("T%1").arg(r, 6, 10, QChar(u'0')));
        this->artist(r, 0, artist);
        categories(r, 0, cats);
        filepath(r, 0, path);
        return r;
    }
    std::vector<std::int64_t> column(Index c) {
        std::vector<std::int64_t> v;
        for (Index p = 2; shoebox(p, static_cast<int>(c)) != 0; ++p)
            v.push_back(shoebox(p, static_cast<int>(c)));
        return v;
    }
    void setColumn(Index c, std::int64_t pointer, const std::vector<std::int64_t>& v) {
        shoebox(1, static_cast<int>(c), pointer);
        for (size_t i = 0; i < v.size(); ++i)
            shoebox(static_cast<Index>(i) + 2, static_cast<int>(c), v[i]);
        shoebox(static_cast<Index>(v.size()) + 2, static_cast<int>(c), 0);
    }
    std::int64_t pointer(Index c) { return shoebox(1, static_cast<int>(c)); }
};
