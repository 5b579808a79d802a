#include "SettingsStore.h"

#include "Failure.h"

#include <QSettings>

QSettingsStore::QSettingsStore()
    : m_settings(std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                             organizationName(), applicationName()))
{
}

QSettingsStore::QSettingsStore(const QString &iniFilePath)
    : m_settings(std::make_unique<QSettings>(iniFilePath, QSettings::IniFormat))
{
}

QSettingsStore::~QSettingsStore() = default;

QString QSettingsStore::read(const QString &key, const QString &defaultText) const
{
    const QVariant value = m_settings->value(key);
    if (!value.isValid())
        return defaultText;
    // Every value is a text; a hand-edited list ("a, b") reads back as one.
    if (value.typeId() == QMetaType::QStringList)
        return value.toStringList().join(QStringLiteral(", "));
    return value.toString();
}

void QSettingsStore::write(const QString &key, const QString &text)
{
    m_settings->setValue(key, text);
    m_settings->sync();
    switch (m_settings->status()) {
    case QSettings::NoError:
        return;
    case QSettings::FormatError: {
        // The file held lines that are no settings. The sync has still
        // written every value, in clean form; a fresh reader tells whether
        // this write landed and keeps the status meaningful for the next one.
        const QString fileName = m_settings->fileName();
        const QSettings::Format format = m_settings->format();
        m_settings = std::make_unique<QSettings>(fileName, format);
        const bool landed = read(key, QString()) == text;
        if (landed && m_settings->status() == QSettings::NoError)
            return;
        throw Failure::permissionDenied();
    }
    case QSettings::AccessError:
        break;
    }
    throw Failure::permissionDenied();
}
