#include "platform/settings_store_qt.h"

namespace {
QString key_of(const std::string& section, const std::string& key)
{
    return QString::fromStdString(section) + '/' + QString::fromStdString(key);
}
}  // namespace

QSettingsStore::QSettingsStore(const std::string& app_name)
    : settings_(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Tarnwick"),
                QString::fromStdString(app_name))
{
}

QSettingsStore::QSettingsStore(const IniFile& file) : settings_(QString::fromStdString(file.path), QSettings::IniFormat)
{
}

std::string QSettingsStore::get(const std::string& section, const std::string& key, const std::string& fallback) const
{
    const QVariant v = settings_.value(key_of(section, key));
    return v.isValid() ? v.toString().toStdString() : fallback;
}

void QSettingsStore::set(const std::string& section, const std::string& key, const std::string& value)
{
    settings_.setValue(key_of(section, key), QString::fromStdString(value));
}

void QSettingsStore::delete_section(const std::string& section)
{
    settings_.remove(QString::fromStdString(section));
}

void QSettingsStore::clear_all()
{
    settings_.clear();
}
