#pragma once
#include <QString>
#include <QTemporaryDir>

// A temporary folder with helpers for building trees of real files.
class TestFolder
{
public:
    TestFolder();
    bool isValid() const { return m_dir.isValid(); }
    // The folder's path, native separators, no trailing separator.
    QString path() const;
    // path() + separator + relative (relative written with "/").
    QString file(const QString &relative) const;
    // Creates the file (and its folders) with the given bytes; returns its path.
    QString write(const QString &relative, const QByteArray &bytes = "x");
    // Creates a folder (and its parents); returns its path.
    QString mkdir(const QString &relative);

private:
    QTemporaryDir m_dir;
};

// Generates a tiny WebM clip with the real ffmpeg (VP8 + Opus unless told
// otherwise). Returns false when ffmpeg failed.
bool MakeClip(const QString &path, double seconds = 0.3, const QString &size = QStringLiteral("64x48"),
              bool withAudio = true);
