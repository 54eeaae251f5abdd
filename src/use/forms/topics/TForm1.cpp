// SPDX-License-Identifier: GPL-3.0-or-later
#include "use/forms/topics/TForm1.h"

#include "core/Messages.h"
#include "core/Session.h"
#include "platform/FileChoice.h"
#include "platform/forms/QtFileChoice.h"
#include "settings/forms/FormParts.h"

#include <QBoxLayout>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>

namespace pelor {

namespace {

// Lets the user queue files for conversion to CEB, one at a time or by folder, and follows their
// progress. The paths from the edit fields go into a CebQueue that works over the dialog's own
// database connection; a timer then polls the queue and copies its messages into the list until
// nothing is waiting. OpenConnection must succeed before the dialog is run, since it creates
// m_queue and the start buttons do nothing without it.
const QString kSourceFilter = QStringLiteral(
    "所有文件 (*.*);;WORD文件 (*.doc);;JPG文件 (*.jpg);;PDF文件 (*.pdf);;文本文件 (*.txt)");
const QString kResultFilter = QStringLiteral("CEB文件 (*.ceb)");

// A field with its 设置路径 button in one row.
QWidget* pathRow(QWidget* parent, QLineEdit* edit, QPushButton* button)
{
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(edit, 1);
    layout->addWidget(button);
    return row;
}

}  // namespace

TForm1::TForm1(Session& session, FileChoice* files, QWidget* parent)
    : QDialog(parent), m_s(session), m_files(files)
{
    // Without a chooser from the caller the dialog makes and owns one; a chooser passed in is not
    // owned and must outlive the dialog.
    if (!m_files) {
        m_ownFiles = std::make_unique<QtFileChoice>();
        m_files = m_ownFiles.get();
    }
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("CEB制作"));
    m_pages = new QTabWidget(this);
    m_pages->setObjectName(QStringLiteral("PageControl1"));

    // Builds one sheet and returns the three buttons whose handlers differ between the sheets; the
    // quit button is the same on both and is connected here. The buttons are numbered on from n:
    // the second sheet passes 5 and gets Button5 to Button8, so it must start after the first
    // sheet's Button4.
    auto page = [this](const char* name, const QString& caption, const char* sourceEdit, const QString& sourceLabel,
                       const char* resultEdit, const QString& resultLabel, int n) {
        auto* sheet = new QWidget(m_pages);
        sheet->setObjectName(QLatin1String(name));
        auto* form = new QFormLayout(sheet);
        QLineEdit* source = NamedEdit(sheet, sourceEdit, 32767);
        QLineEdit* result = NamedEdit(sheet, resultEdit, 32767);
        auto* chooseSource = new QPushButton(QStringLiteral("设置路径"), sheet);
        chooseSource->setObjectName(QStringLiteral("Button%1").arg(n));
        auto* chooseResult = new QPushButton(QStringLiteral("设置路径"), sheet);
        chooseResult->setObjectName(QStringLiteral("Button%1").arg(n + 1));
        form->addRow(sourceLabel, pathRow(sheet, source, chooseSource));
        form->addRow(resultLabel, pathRow(sheet, result, chooseResult));
        auto* buttons = new QHBoxLayout;
        auto* start = new QPushButton(QStringLiteral("开始转换"), sheet);
        start->setObjectName(QStringLiteral("Button%1").arg(n + 2));
        auto* quit = new QPushButton(QStringLiteral("退出"), sheet);
        quit->setObjectName(QStringLiteral("Button%1").arg(n + 3));
        buttons->addStretch(1);
        buttons->addWidget(start);
        buttons->addWidget(quit);
        form->addRow(buttons);
        connect(quit, &QPushButton::clicked, this, &QDialog::reject);
        m_pages->addTab(sheet, caption);
        return std::tuple{chooseSource, chooseResult, start};
    };
    auto [source1, result1, start1] = page("TabSheet1", QStringLiteral("单独转换"), "Edit1", QStringLiteral("转换文件"),
                                           "Edit2", QStringLiteral("结果文件"), 1);
    auto [source2, result2, start2] = page("TabSheet2", QStringLiteral("批量转换"), "Edit3",
                                           QStringLiteral("转换文件存放路径"), "Edit4", QStringLiteral("结果文件导出路径"), 5);
    connect(source1, &QPushButton::clicked, this, &TForm1::ChooseSource);
    connect(result1, &QPushButton::clicked, this, &TForm1::ChooseResult);
    connect(start1, &QPushButton::clicked, this, &TForm1::StartSingle);
    connect(source2, &QPushButton::clicked, this, &TForm1::ChooseSourceFolder);
    connect(result2, &QPushButton::clicked, this, &TForm1::ChooseResultFolder);
    connect(start2, &QPushButton::clicked, this, &TForm1::StartBatch);

    m_messages = new QListWidget(this);
    m_messages->setObjectName(QStringLiteral("ListBox1"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_pages);
    layout->addWidget(m_messages, 1);
    resize(520, 380);

    // One second between polls. The timer is not started here but by a successful start.
    m_timer.setInterval(1000);
    connect(&m_timer, &QTimer::timeout, this, &TForm1::Tick);
}

TForm1::~TForm1()
{
    // The order matters: no poll may come any more, and the queue, which works on m_dm.DBServer,
    // goes before that connection is closed.
    m_timer.stop();
    m_queue.reset();
    m_dm.Close();
}

// Null for an unknown name, and the callers use the result unchecked, so the names here and in the
// constructor must agree.
QLineEdit* TForm1::edit(const char* name) const { return findChild<QLineEdit*>(QLatin1String(name)); }

bool TForm1::OpenConnection()
{
    // Opens a connection of its own to the database the session uses. On failure m_queue stays
    // null, which is how the other methods know there is no connection.
    if (!m_dm.DBServer.open(m_s.db().target()))
        return false;
    m_queue = std::make_unique<CebQueue>(m_dm.DBServer, m_s.prompter);
    return true;
}

void TForm1::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Each showing starts with empty fields, so paths set before the dialog is shown are lost.
    for (const char* name : {"Edit1", "Edit2", "Edit3", "Edit4"})
        edit(name)->clear();
    m_messages->clear();
}

void TForm1::ChooseSource()
{
    const auto name = m_files->openFileName(QStringLiteral("转换文件"), kSourceFilter);
    if (!name)
        return;
    edit("Edit1")->setText(*name);
    const QFileInfo info(*name);
    // Proposes a result beside the source. completeBaseName cuts only the last suffix, so
    // report.v2.doc becomes report.v2.ceb.
    edit("Edit2")->setText(info.dir().filePath(info.completeBaseName() + QStringLiteral(".ceb")));
}

void TForm1::ChooseResult()
{
    if (const auto name = m_files->saveFileName(QStringLiteral("结果文件"), kResultFilter))
        edit("Edit2")->setText(*name);
}

void TForm1::ChooseSourceFolder()
{
    const auto name = m_files->openFileName(QStringLiteral("转换文件存放路径"), kSourceFilter);
    if (!name)
        return;
    // A folder is chosen by picking a file in it: the name is dropped and its folder is proposed
    // for both source and result.
    const QString folder = QFileInfo(*name).absolutePath();
    edit("Edit3")->setText(folder);
    edit("Edit4")->setText(folder);
}

void TForm1::ChooseResultFolder()
{
    // Here too only the folder of the chosen name is kept; no file of that name is needed.
    if (const auto name = m_files->saveFileName(QStringLiteral("结果文件导出路径"), kResultFilter))
        edit("Edit4")->setText(QFileInfo(*name).absolutePath());
}

void TForm1::showMessages()
{
    // Replaces the whole list with the queue's messages. m_queue must not be null, which the
    // callers check first.
    m_messages->clear();
    m_messages->addItems(m_queue->messages);
}

void TForm1::StartSingle()
{
    if (!m_queue)
        return;
    const QString source = edit("Edit1")->text();
    const QString result = edit("Edit2")->text();
    // Trimming serves just this test for blank fields; the paths go to the queue as typed.
    if (source.trimmed().isEmpty() || result.trimmed().isEmpty())
        return;
    if (!m_queue->QueueSingle(source, result))
        return;
    showMessages();
    m_timer.start();
}

void TForm1::StartBatch()
{
    if (!m_queue)
        return;
    // Emptied first, so the list does not mix this batch with messages of earlier work.
    m_queue->messages.clear();
    if (!m_queue->QueueBatch(edit("Edit3")->text(), edit("Edit4")->text()))
        return;
    showMessages();
    // A batch can be accepted and still leave nothing waiting; then there is nothing to poll for.
    if (m_queue->Waiting())
        m_timer.start();
}

void TForm1::Tick()
{
    // Stopped before polling and started again only while work is waiting, so a slow poll, or one
    // that opens a message, is not entered a second time by the next timeout.
    m_timer.stop();
    if (!m_queue)
        return;
    const CebQueue::Tick tick = m_queue->Poll();
    showMessages();
    if (tick == CebQueue::Tick::Waiting)
        m_timer.start();
}

// True says that the dialog was run and closed, not that a file was converted. The dialog lives on
// the stack, so its connection is closed on return, also when opening failed.
bool ShowCebConverter(Session& session, FileChoice* files, QWidget* parent)
{
    TForm1 dialog(session, files, parent);
    if (!dialog.OpenConnection()) {
        MsgInfo(session.prompter, QStringLiteral("数据库打开错!"));
        return false;
    }
    dialog.exec();
    return true;
}

}  // namespace pelor
