// SPDX-License-Identifier: GPL-3.0-or-later
// Removable-media reception "移动载体接收": a volume sheet chosen on the medium gives the volume
// rows (or, for a type without volumes, the file rows) of a collection table; each volume's folder
// "第<n>卷" beside the sheet holds its file sheet "卷内目录.xls" and the electronic files, named by
// the item number of their file row. A reception that breaks off in the electronic-file step keeps
// its state in files of the program folder, from which 续传 continues. Drawings of a CAD disc are
// received through the companion GetDwg/GetDwgNo. No screen is needed: the form asks the user and
// hands the answers in.
#pragma once

#include "collection/reception/MustInput.h"

#include <QList>
#include <QMetaType>
#include <QString>
#include <QStringList>
#include <functional>

namespace pelor {

struct Session;
class CompanionLauncher;
class UploadProgress;
class tExcelCtrl;

// The record of a catalogue node: its archive type and fonds.
struct tTreeRecord {
    int LibCode = -1;
    QString QZH;
};

// One node of treeArchives, nested by pid.
struct ReceiveTreeNode {
    int did = 0;
    int pid = 0;
    QString caption;
    tTreeRecord record;
};

// One line of lstReceiveInfo.
struct ReceiveInfoLine {
    QString title;
    QString state;
    bool operator==(const ReceiveInfoLine&) const = default;
};

namespace receivestate {
inline constexpr char kImporting[] = "正在导入";
inline constexpr char kImported[] = "导入完成";
inline constexpr char kResumeStart[] = "开始续传数据";
inline constexpr char kResuming[] = "正在续传数据";
inline constexpr char kEFiles[] = "导入电子原文";
inline constexpr char kExtracting[] = "正在提取";
inline constexpr char kUploading[] = "正在上传";
}  // namespace receivestate

class OuterDataReception {
public:
    // The files of the resume state, in the program folder.
    static constexpr char kIniFile[] = "SYSINFO.INI";
    static constexpr char kIniSection[] = "RECEIVE_WHEN_DISCONNECT_INFO";
    static constexpr char kVolumeList[] = "VOLDIDLIST.TMP";
    static constexpr char kStatusList[] = "RECEIVESTATUS.TMP";
    static constexpr char kErrorLog[] = "SysError.Log";

    OuterDataReception(Session& session, UploadProgress& window);

    // The catalogue nodes the user may receive into: every node for the super user, else those of
    // the fonds the user's fonds-scope rights name. Empty on a database error.
    QList<ReceiveTreeNode> ReadTree() const;

    // Choosing a node: the type, its fonds, whether it has volumes and the target table.
    void ChooseNode(const tTreeRecord& record);
    // Step 1 of 接收 and of 更新CAD文件: a target table and a storage configuration, else the
    // message. True when the reception may go on.
    bool CheckReceive();
    // 设置 may open only with a chosen type; else the message.
    bool CheckSettings();

    // 接收 after the sheet and the mandatory values were chosen: the sheet's rows imported, then
    // (for a type with volumes) the volumes received, then the closing message.
    bool Receive(const QString& sheetPath, const MustInputAnswer& answer);
    // 续传: nothing without a saved volume list; else the interrupted volume cleaned and the
    // volumes received from it on.
    bool ContinueReceive();
    // 更新CAD文件 over a chosen folder of drawings.
    bool ReceiveCad(const QString& folder, CompanionLauncher& launcher);

    // Imports the open sheet into table (of the chosen fonds) under pid with the assignments:
    // the rows from the first correspondence's begin row to the sheet's last, the new DIDs in
    // sheet order. One transaction; false (and nothing written) on any error.
    bool ImportSheet(const tExcelCtrl& sheet, const QString& table, int pid, const QString& assign,
                     QStringList& dids);

    // The form state.
    int TypeCode = -1;
    QString Fonds;
    bool HasVolumes = false;
    QString TargetTable;
    QString StorageName;
    QString VolumeValues;
    QString FileValues;
    int FirstVolumeNumber = 1;
    int CurrentVolumeNumber = 1;
    QStringList VolumeDids;
    QStringList FileDids;
    QStringList EFileNames;
    bool ReceiveOk = false;
    QList<ReceiveInfoLine> ReceiveInfo;

    // The form shows these.
    std::function<void(const QString&)> onLabel;
    std::function<void()> onListChanged;
    // Asked between polls of the drawing answer; true stops the wait.
    std::function<bool()> cancelled;
    // The drawing answer's wait: polled every pollMs for at most waitMs.
    int pollMs = 500;
    int waitMs = 60000;

private:
    struct Correspondence {
        int column = 0;
        QString field;
        QMetaType::Type type = QMetaType::QString;  // of the field's column
    };

    bool receiveVolumes(int fromIndex, int volumeNumber, const QString& root, bool resuming);
    bool receiveEFiles(const QString& folder, int volumeIndex, int volumeNumber, const QString& root);
    // Removes the stored files and the file rows of a volume: the start of a resume.
    bool cleanVolume(const QString& volumeDid);
    void saveResumeState(int volumeIndex, int volumeNumber, const QString& root, const QString& folderName) const;
    void removeResumeState() const;
    void closingMessage() const;
    void logError(const QString& line) const;
    void addInfo(const QString& title, const QString& state);
    void setLastState(const QString& state);
    void label(const QString& text) const;
    QString programFile(const QString& name) const;
    // The drawing number and title the companion answers for a drawing; false on a time-out,
    // a cancel or when it cannot be started.
    bool readDrawingAnswer(CompanionLauncher& launcher, const QString& drawing, QString& number, QString& title);
    // One volume or file row of the CAD reception; its DID or -1.
    int insertCadRow(const QString& table, int pid, const QString& numberField, const QString& number,
                     const QString& title, bool attached);

    Session& m_session;
    UploadProgress& m_window;
    QString m_root;
};

// The item number of a medium's file name (the part before the first "."); -1 when it is none.
int ItemNumberOfName(const QString& fileName);

}  // namespace pelor
