// SPDX-License-Identifier: GPL-3.0-or-later
// The model of a data-entry view: one view record and its ordered component records, every
// property a row of a property list that the designer's property window shows and edits. The
// model holds no widget; the rows that are edited in a dialog call the editors that the
// designer's forms hand in through the view context.
#pragma once

#include "views/ViewContext.h"
#include "views/ViewTypes.h"

#include <QHash>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace pelor::views {

// Row types of a property row.
enum TRowType { rtText = 1, rtInteger = 2, rtChoice = 3, rtFont = 4, rtDialog = 6 };

// Row indices.
enum TPropId : quint8 {
    piName = 1,
    piInitValue = 2,
    piFont = 3,
    piFieldName = 8,
    piAlign = 9,
    piAlias = 10,
    piSql = 11,
    piParamLib = 12,
    piOptionExpr = 13,
    piVisible = 15,
    piReadonly = 16,
    piKind = 17,
    piCaption = 18,
    piOnClick = 19,
    piOnDblClick = 20,
    piOnActive = 21,
    piOnReturn = 22,
};

// The choices of the field row end with this entry, which stands for no field.
inline const QString kNoField = QStringLiteral("(无)");

struct TPropertyRecord {
    quint8 PropId = 0;
    int RowType = rtText;
    QString RowCaption;
    int ChoiceIndex = 0;
    QString RowText;
    // The row's object: the choices of a choice row, the lines of a line-list row, the font of
    // a font row.
    QStringList Choices;
    QStringList Lines;
    TViewFont Font;
    // Of a dialog row: the text the property window shows, and the editor (true when the value
    // changed).
    std::function<QString()> DisplayText;
    std::function<bool()> EditValue;

    // Copies RowText, and only between rows of the same index.
    void CopyFrom(const TPropertyRecord& other);
};

// An ordered list that owns its rows. Each row is kept on its own, so that it stays where it is
// while others are added; a component's few rows take as little room as they need.
class TPropertyList {
public:
    TPropertyList() { m_rows.reserve(16); }
    TPropertyRecord* FindRow(quint8 id) const;
    TPropertyRecord& Add(quint8 id, int rowType, const QString& caption);
    int Count() const { return int(m_rows.size()); }
    TPropertyRecord& Row(int i) const { return *m_rows[size_t(i)]; }

private:
    std::vector<std::unique_ptr<TPropertyRecord>> m_rows;
};

class TViewRecord;

class TComponentRecord {
public:
    explicit TComponentRecord(int toolKind = etGeneral);
    TComponentRecord(const TComponentRecord&) = delete;
    TComponentRecord& operator=(const TComponentRecord&) = delete;

    TBounds Bounds;
    int ToolKind = etGeneral;
    TViewRecord* OwnerView = nullptr;  // not owned
    TPropertyList Props;
    QString ValueField;

    QString Name() const;
    void setName(const QString& v);
    QString InitValue() const;
    void setInitValue(const QString& v);
    QString Caption() const;
    void setCaption(const QString& v);
    // The chosen entry of the field row; empty when absent, "(无)" or not among the view's
    // field names (a view without field names keeps the name it was given).
    QString FieldName() const;
    void setFieldName(const QString& v);
    // The field name the component was given, whether or not the view's query has it; empty
    // for none and "(无)".
    QString BoundName() const;
    // Created with the default font on first reading.
    TViewFont& Font();
    void setFont(const TViewFont& f);
    int Align() const;
    void setAlign(int v);
    QString ParamLib() const;
    // A library other than the current one empties OptionExpr.
    void setParamLib(const QString& v);
    QString OptionExpr() const;
    void setOptionExpr(const QString& v);
    bool Visible() const;
    void setVisible(bool v);
    bool isReadonly() const;
    void setReadonly(bool v);
    int Kind() const;
    void setKind(int v);
    QStringList& OnClickParams() { return lines(piOnClick); }
    QStringList& OnDblClickParams() { return lines(piOnDblClick); }
    QStringList& OnReturnParams() { return lines(piOnReturn); }
    QStringList& OnActiveParams() { return lines(piOnActive); }
    const QStringList& OnClickParams() const { return lines(piOnClick); }
    const QStringList& OnDblClickParams() const { return lines(piOnDblClick); }
    const QStringList& OnReturnParams() const { return lines(piOnReturn); }
    const QStringList& OnActiveParams() const { return lines(piOnActive); }

    // The choices of the field row and of the parameter-library row as the property window
    // offers them. The rows keep the assigned name and find it among the view's names when
    // read, so that reading a view text runs no query.
    QStringList FieldChoices() const;
    QStringList ParamLibChoices() const;

private:
    TPropertyRecord& row(quint8 id, int rowType, const QString& caption);
    QStringList& lines(quint8 id) const;
    void setChoice(quint8 id, const QString& caption, const QStringList& choices, int index);
    ViewContext* context() const;
};

using TComponentList = std::vector<std::unique_ptr<TComponentRecord>>;

class TViewRecord {
public:
    TViewRecord();
    TViewRecord(const TViewRecord&) = delete;
    TViewRecord& operator=(const TViewRecord&) = delete;

    TPropertyList Props;
    QString FocusName;
    TBounds Bounds;
    int Version = 3;
    int ViewLibType = ltUnknown;
    // The session's view context (queries, prompter, editors); none for a view read or written
    // without a database.
    ViewContext* Context = nullptr;

    QString Caption() const;
    void setCaption(const QString& v);
    QString Alias() const;
    void setAlias(const QString& v);
    QStringList& SqlLines();
    const QStringList& SqlLines() const;

    // The names of the query's result columns, read once and kept; none without a context, for
    // an empty query and when the query cannot be opened (which is reported).
    const QStringList& FieldNames() const;
    // Drops the kept names, after the query changed.
    void ForgetFieldNames() { m_fieldNames.reset(); }
    bool HasFieldNames() const { return !FieldNames().isEmpty(); }
    // The parameter-library names, read once and kept.
    const QStringList& ParamLibNames() const;
    // The table of a library of those names, from the same read (the first row of the name, as
    // GetLibName answers); none for a name the kept read lacks.
    std::optional<QString> ParamLibTable(const QString& chName) const;

private:
    TPropertyRecord& row(quint8 id, int rowType, const QString& caption);
    mutable std::optional<QStringList> m_fieldNames;
    mutable std::optional<QStringList> m_paramLibs;
    mutable QHash<QString, QString> m_paramLibTables;  // of the first row of each name
};

// A new component of a kind with the default font, visible and not read-only, as the routines
// that generate components make them.
std::unique_ptr<TComponentRecord> NewComponent(TViewRecord& owner, int toolKind,
                                               const TBounds& bounds);

// A generated component name: blanks become "_", since a name is read back as one word.
QString ComponentName(const QString& prefix, const QString& text);

}  // namespace pelor::views
