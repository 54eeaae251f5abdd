// SPDX-License-Identifier: GPL-3.0-or-later
// The saving database with the stored views of the record editor: S_VFM, in which the editor
// stores the default view of a table the first time it opens one, and a volume of type 2 with
// two files, its required title and the code and item-number rules of its files.
#pragma once

#include "archive/editor/RecordEditor.h"
#include "saving_fixture.h"

#include <memory>

namespace pelor::test {

class EditorDb : public SavingDb {
protected:
    void SetUp() override;
    void TearDown() override;

    // The workspace as ROOT on type 2 (volumes and files) with volume 7 current, and an editor
    // over one of its grids, built.
    RecordEditor& editFiles();
    RecordEditor& editVolumes();
    // An editor over a grid with the archived-data workspace's links, built; null when no view.
    RecordEditor* edit(ArchiveGrid& grid);
    // The user typing into the control of a field.
    void type(RecordEditor& e, const QString& field, const QString& text);
    QString shown(RecordEditor& e, const QString& field);

    QString programPath(const QString& name) const;

    std::unique_ptr<RecordEditor> editor;

private:
    QByteArray m_oldTmp;
};

}  // namespace pelor::test
