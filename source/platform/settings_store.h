#pragma once
// Per-user string settings by application name, section and key (QSettings in the IDE,
// an in-memory map in tests).
#include <map>
#include <string>
#include <tuple>

class SettingsStore {
public:
    virtual ~SettingsStore() = default;
    virtual std::string get(const std::string& section, const std::string& key, const std::string& fallback) const = 0;
    virtual void set(const std::string& section, const std::string& key, const std::string& value) = 0;
    virtual void delete_section(const std::string& section) = 0;
    virtual void clear_all() = 0;
};

class MemorySettingsStore : public SettingsStore {
public:
    std::string get(const std::string& section, const std::string& key, const std::string& fallback) const override
    {
        auto it = values_.find({section, key});
        return it == values_.end() ? fallback : it->second;
    }
    void set(const std::string& section, const std::string& key, const std::string& value) override
    {
        values_[{section, key}] = value;
    }
    void delete_section(const std::string& section) override
    {
        for (auto it = values_.begin(); it != values_.end();)
            it = std::get<0>(it->first) == section ? values_.erase(it) : std::next(it);
    }
    void clear_all() override { values_.clear(); }

private:
    std::map<std::tuple<std::string, std::string>, std::string> values_;
};
