#pragma once

// A label showing a path that shortens it to its width: the folders nearest the file name give
// way to ".../" first (drFromLeft, keeping the drive) or the leading ones do (drFromRight).

#include <QLabel>

class TFileLabel final : public QLabel
{
    Q_OBJECT
public:
    enum TDirection { drFromLeft, drFromRight };

    explicit TFileLabel(QWidget *parent = nullptr);

    QString FileName() const { return m_fileName; }
    void SetFileName(const QString &value);
    QString Separator() const { return m_separator; }
    void SetSeparator(const QString &value);
    TDirection Direction() const { return m_direction; }
    void SetDirection(TDirection value);

    // The text shown for a path within width pixels.
    QString Shortened(const QString &path, int width) const;

    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void Recompute();

    QString m_fileName = QStringLiteral("n/a");
    QString m_separator = QStringLiteral("/");
    TDirection m_direction = drFromLeft;
};
