// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor_fixture.h"

#include "controls/grid/ArchiveGrid.h"

#include <QDir>

namespace pelor::test {

// Gives each record editor test a small archive database and its own temp folder, then builds
// editors over the grids of an open workspace. SetUp adds the rows on top of the base fixture's;
// editFiles and editVolumes open the workspace and pass a grid to edit, which replaces the editor
// held in the fixture.
void EditorDb::SetUp()
{
    SavingDb::SetUp();
    if (IsSkipped() || HasFatalFailure())
        return;
    // The work folder of this test alone (tests run side by side as one user).
    m_oldTmp = qgetenv("TMPDIR");
    ASSERT_TRUE(QDir(testDb->programDir()).mkpath("tmp"));
    qputenv("TMPDIR", QDir(testDb->programDir()).filePath("tmp").toLocal8Bit());
    defineTables({"S_VFM", "P_MJ", "P_BGQX", "S_TB"});
    // Databases of earlier versions lack the XML column until the upgrade adds it.
    run(db().dialect().addColumn(QStringLiteral("S_VFM"), QStringLiteral("VFMXML") + db().dialect().columnType(15, {})));
    addRow("D_VOL2", 7, -1, "001", "ROOT");
    addRow("D_VOL2", 8, -1, "001", "ROOT");
    addRow("D_FILE2", 71, 7, "001", "ROOT");
    addRow("D_FILE2", 72, 7, "001", "ROOT");
    run("UPDATE D_FILE2 SET TITLE='第一份', JIANH='001', KEYWORD='001-001' WHERE DID=71");
    run("UPDATE D_FILE2 SET TITLE='第二份', JIANH='002', KEYWORD='001-002' WHERE DID=72");
    markField("D_FILE2", "TITLE", 1, 0);
    codeRule(2, "D_FILE2", {"QZH|全部", "-", "JIANH|全部"});
    numberRule("D_FILE2", "", "JIANH", "件号", 3);
    // Messages raised while the tables were set up must not count in tests that compare the full
    // list of texts.
    prompter.clear();
}

void EditorDb::TearDown()
{
    // The editor refers to a grid and session it does not own, so it goes before the base fixture
    // is torn down.
    editor.reset();
    qputenv("TMPDIR", m_oldTmp);
    SavingDb::TearDown();
}

QString EditorDb::programPath(const QString& name) const { return QDir(testDb->programDir()).filePath(name); }

RecordEditor* EditorDb::edit(ArchiveGrid& grid)
{
    editor.reset();
    RecordEditorLinks links;
    links.captionPrefix = ws ? ws->CaptionPrefix : QString();
    editor = std::make_unique<RecordEditor>(s(), grid, links);
    if (!editor->LoadView())
        return nullptr;
    editor->Build();
    return editor.get();
}

RecordEditor& EditorDb::editFiles()
{
    open("01", "D_VOL2", 2);
    EXPECT_EQ(rowsOf(*vol), (QList<int>{7, 8}));
    RecordEditor* e = edit(*file);
    EXPECT_NE(e, nullptr) << qPrintable(prompter.texts().join('|'));
    // When no view loads, edit returns null but leaves the editor member set, so this reference is
    // valid even after the failed expectation; the form is then not built.
    return *editor;
}

RecordEditor& EditorDb::editVolumes()
{
    open("01", "D_VOL2", 2);
    RecordEditor* e = edit(*vol);
    EXPECT_NE(e, nullptr) << qPrintable(prompter.texts().join('|'));
    return *editor;
}

void EditorDb::type(RecordEditor& e, const QString& field, const QString& text)
{
    views::FormControl* c = e.FieldControl(field);
    // In a void helper the assertion leaves this function alone; the calling test runs on.
    ASSERT_NE(c, nullptr) << qPrintable(field);
    e.loader().TextTyped(c, text);
    e.MarkModified();
}

QString EditorDb::shown(RecordEditor& e, const QString& field)
{
    views::FormControl* c = e.FieldControl(field);
    EXPECT_NE(c, nullptr) << qPrintable(field);
    return c ? c->text : QString();
}

}  // namespace pelor::test
