#pragma once
#include <QString>

#include <memory>

class QSettings;

// Per-user text values under organization "Dunmerel", application "Quelvaro".
// A read returns the stored text, or the default when the key holds none; a
// stored empty text reads back as the empty text. A write that the store
// cannot keep throws a Failure.
class SettingsStore
{
public:
    virtual ~SettingsStore() = default;
    virtual QString read(const QString &key, const QString &defaultText) const = 0;
    virtual void write(const QString &key, const QString &text) = 0;
};

// The real store over QSettings: the user's native store, or a settings file
// of the caller's own (tests).
class QSettingsStore final : public SettingsStore
{
public:
    QSettingsStore();
    explicit QSettingsStore(const QString &iniFilePath);
    ~QSettingsStore() override;

    QString read(const QString &key, const QString &defaultText) const override;
    void write(const QString &key, const QString &text) override;

    static QString organizationName() { return QStringLiteral("Dunmerel"); }
    static QString applicationName() { return QStringLiteral("Quelvaro"); }

private:
    std::unique_ptr<QSettings> m_settings;
};
