#pragma once
// Placeholder of the page; its content comes with the page's own work.

#include <QWidget>

class FormulaSheetPage : public QWidget {
    Q_OBJECT
public:
    explicit FormulaSheetPage(QWidget *parent = nullptr);
    // The folder the numbered sheets are read from, with its trailing separator.
    void SetFormulaFolder(const QString &folder) { m_folder = folder; }
    QString FormulaFolder() const { return m_folder; }

private:
    QString m_folder;
};
