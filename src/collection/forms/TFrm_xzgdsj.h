// SPDX-License-Identifier: GPL-3.0-or-later
// The modal form 请选择归档后数据: the archived volumes of a fonds of an archive type, of which the
// user picks one (a click) and confirms (确认); 检索 narrows the volumes. It answers the chosen
// volume's DID, empty when none was clicked or the form was cancelled.
#pragma once

#include "collection/numbering/ArchivedVolumes.h"

#include <QDialog>
#include <memory>

class QLabel;
class QListWidget;
class QPushButton;

namespace pelor {

class TROVGrid;
struct Session;

class TFrm_xzgdsj : public QDialog {
    Q_OBJECT
public:
    explicit TFrm_xzgdsj(Session& session, QWidget* parent = nullptr);
    ~TFrm_xzgdsj() override;

    // What the caller gives before showing; false when the grids could not be loaded.
    bool Prepare(const QString& mode, const QString& fonds, int code);
    ArchivedVolumeChoice& logic() { return *m_logic; }
    TROVGrid* volumeGrid() const { return ROVGridVol; }
    void Button3Click();

private:
    Session& m_session;
    TROVGrid* ROVGridPro = nullptr;
    TROVGrid* ROVGridVol = nullptr;
    TROVGrid* ROVGridFile = nullptr;
    QLabel* LabelVol = nullptr;
    QListWidget* ListView_FilePreview = nullptr;
    QPushButton* Button1 = nullptr;
    QPushButton* Button2 = nullptr;
    QPushButton* Button3 = nullptr;
    std::unique_ptr<ArchivedVolumeChoice> m_logic;
};

// Shows the form modally for the type and fonds; the chosen volume's DID, empty when none.
QString ChooseArchivedVolume(Session& session, const QString& mode, const QString& fonds, int code,
                             QWidget* parent = nullptr);

}  // namespace pelor
