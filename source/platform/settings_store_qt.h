#pragma once
// The per-user settings store of the IDE: an INI file kept by QSettings under the
// organisation "Tarnwick" and the application name of this version.
#include <QSettings>

#include "platform/settings_store.h"

class QSettingsStore : public SettingsStore {
public:
    explicit QSettingsStore(const std::string& app_name);
    // A store in a given INI file (tests, portable setups).
    struct IniFile {
        std::string path;
    };
    explicit QSettingsStore(const IniFile& file);

    std::string get(const std::string& section, const std::string& key, const std::string& fallback) const override;
    void set(const std::string& section, const std::string& key, const std::string& value) override;
    void delete_section(const std::string& section) override;
    void clear_all() override;
    void sync() { settings_.sync(); }

private:
    mutable QSettings settings_;
};
