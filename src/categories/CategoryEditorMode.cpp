/*
 * Maps a mode text to the editor's title, list behaviour and OK caption, trying the names one
 * after another until one matches.
 */
#include "categories/CategoryEditorMode.h"

#include "core/TR.h"

namespace categories {

namespace {

bool is(const QString& mode, const char* name) {
    return mode.compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
}

// Takes the first colon out of the translated caption so that it can serve as a title; a caption
// without one is kept whole.
QString ignoreTitle() {
    QString title = TR::TRIgnoreCategories_col();
    const qsizetype colon = title.indexOf(u':');
    if (colon >= 0) title.remove(colon, 1);
    return title;
}

}  // namespace

EditorMode editorMode(const QString& mode) {
    const QString edit = TR::TRSelect_EditCategories();
    const QString ok = TR::TROK();
    // The two flags are tickBoxes, then singleRow. No mode sets both, and the plain editor at the
    // end sets neither.
    if (is(mode, "Edit Media")) return {EditorMode::EditMedia, edit, true, false, ok};
    if (is(mode, "Add Event"))
        return {EditorMode::AddEvent, TR::TRSelectCategory(), false, true, ok};
    if (is(mode, "Import"))
        return {EditorMode::Import, TR::TRSelectMultiple_ell(), true, false, ok};
    if (is(mode, "Rules")) return {EditorMode::Rules, ignoreTitle(), true, false, ok};
    if (is(mode, "logging")) return {EditorMode::Logging, ignoreTitle(), true, false, ok};
    if (is(mode, "playlist"))
        return {EditorMode::Playlist, TR::TRSavePlaylistAsCategory_ell(), false, true,
                TR::TRSave()};
    if (is(mode, "Kelvara")) return {EditorMode::Kelvara, edit, true, false, TR::TRSave()};
    return {EditorMode::Plain, edit, false, false, ok};
}

QString selectedTracksTitle(int count) {
    return u'(' + QString::number(count) + QStringLiteral(" Selected Tracks)");
}

}  // namespace categories
