// SPDX-License-Identifier: GPL-3.0-or-later
#include "Tfrm_lj.h"

#include "core/Messages.h"
#include "core/Query.h"
#include "core/Session.h"
#include "efiles/links/EFileLinks.h"
#include "platform/Progress.h"
#include "platform/forms/QtFileChoice.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>

namespace pelor {

namespace {

// The run's progress on the window's bar and status label.
class BarProgress : public Progress {
public:
    BarProgress(QProgressBar* bar, QLabel* label) : m_bar(bar), m_label(label) {}
    void start(const QString&, int total) override
    {
        // A range of 0 to 0 would make QProgressBar show its endless busy animation, so a run over
        // no records gets the range 0 to 1.
        m_bar->setRange(0, std::max(total, 1));
        m_bar->setValue(0);
        m_bar->show();
    }
    void setDetail(const QString& text) override { m_label->setText(text); }
    bool update(int position) override
    {
        m_bar->setValue(position);
        // The link run holds the GUI thread, so events are handled here to let the bar and the
        // label repaint between pages.
        QApplication::processEvents();
        return true;
    }
    // A run cannot be stopped through this object; it goes on to the last page or to the first
    // error.
    bool cancelled() const override { return false; }
    void finish() override { m_bar->hide(); }

private:
    QProgressBar* m_bar;
    QLabel* m_label;
};

}  // namespace

// Builds the window and lists the configurations by PZNAME. The chosen name is passed to the link
// run as it stands in the combo; if the query fails the list stays empty.
Tfrm_lj::Tfrm_lj(Session& s, const QString& recordTable, QWidget* parent)
    : QDialog(parent), m_s(s), m_table(recordTable)
{
    setObjectName(QStringLiteral("frm_lj"));
    setWindowTitle(QStringLiteral("数据连接"));
    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel(QStringLiteral("存放位置："), this), 0, 0);
    m_root = new QLineEdit(this);
    m_root->setObjectName(QStringLiteral("Edit1"));
    m_root->setMinimumWidth(280);
    grid->addWidget(m_root, 0, 1);
    auto* browse = new QPushButton(QStringLiteral("..."), this);
    browse->setObjectName(QStringLiteral("btnBrowse"));
    grid->addWidget(browse, 0, 2);
    grid->addWidget(new QLabel(QStringLiteral("服务器配置："), this), 1, 0);
    m_configs = new QComboBox(this);
    m_configs->setObjectName(QStringLiteral("ComboBox1"));
    grid->addWidget(m_configs, 1, 1, 1, 2);
    m_bar = new QProgressBar(this);
    m_bar->setObjectName(QStringLiteral("ProgressBar1"));
    m_bar->hide();
    grid->addWidget(m_bar, 2, 0, 1, 3);
    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("Label3"));
    grid->addWidget(m_status, 3, 0, 1, 3);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* ok = new QPushButton(QStringLiteral("确定"), this);
    ok->setObjectName(QStringLiteral("btnOk"));
    auto* cancel = new QPushButton(QStringLiteral("取消"), this);
    cancel->setObjectName(QStringLiteral("btnCancel"));
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    grid->addLayout(buttons, 4, 0, 1, 3);
    connect(browse, &QPushButton::clicked, this, &Tfrm_lj::chooseRoot);
    // The window stays open after a run, so another root can be linked straight away. The returned
    // count is of use to code that calls link() directly.
    connect(ok, &QPushButton::clicked, this, [this] { link(); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::close);

    Query q(s.db());
    if (q.open(QStringLiteral("select * from s_fwqpz")))
        for (; !q.eof(); q.next())
            m_configs->addItem(q.text(QStringLiteral("PZNAME")).trimmed());
}

void Tfrm_lj::chooseRoot()
{
    std::unique_ptr<FileChoice> own;
    if (!m_choice) {
        // A chooser set from outside is borrowed and kept. Otherwise one is made for this call
        // alone and lent to m_choice.
        own = std::make_unique<QtFileChoice>(this);
        m_choice = own.get();
    }
    if (const std::optional<QString> folder = m_choice->folderName(QStringLiteral("存放位置")))
        m_root->setText(*folder);
    // The local chooser dies on return, so the pointer must not outlive it; the next call makes a
    // new one.
    if (own)
        m_choice = nullptr;
}

int Tfrm_lj::link()
{
    BarProgress progress(m_bar, m_status);
    // Works page by page and blocks until done; the bar is hidden again on success and on failure
    // alike.
    const LinkResult r = LinkRecordFolders(m_s, m_table, m_configs->currentText(), m_root->text(), progress);
    if (!r.ok) {
        MsgWarn(m_s.prompter, r.error);
        // -1 does not mean that nothing was stored: pages committed before the error remain. A
        // repeated run passes over the names already indexed.
        return -1;
    }
    MsgInfo(m_s.prompter, QStringLiteral("连接完成，共连接") + QString::number(r.rowsMade) + QStringLiteral("条"));
    return r.rowsMade;
}

// Modal; the result of exec() is dropped because the messages inside link() have already told the
// user how the run ended.
void ShowLinkWindow(Session& s, const QString& recordTable, QWidget* parent)
{
    Tfrm_lj window(s, recordTable, parent);
    window.exec();
}

}  // namespace pelor
