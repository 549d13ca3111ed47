#pragma once
// The command line's host: status lines to stdout, questions answered from the flags.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "cli/cli_options.h"
#include "platform/host.h"

class CliHost : public Host {
public:
    explicit CliHost(const CliOptions& options) : options_(options) {}
    void status_added(const std::string& line) override;
    bool ask_yes_no(const std::string& caption, const std::string& text) override;
    int choose_output_type(int current) override;
    std::optional<std::string> ask_save_path(const std::string& suggested, const std::string& filter) override;
    void mbox(const std::string& text) override;
    void output_write_failed() override { write_failed_ = true; }
    // The listing (-l) goes with the output, made when the output is written.
    std::vector<std::pair<std::string, std::string>> files_with_output() override;
    void set_listing_maker(std::function<std::string()> make) { make_listing_ = std::move(make); }
    bool listing_written_with_output() const { return listing_with_output_; }
    bool write_failed() const { return write_failed_; }
    // The path the output stage chose clashed with another file of the run: not written.
    bool target_refused() const { return target_refused_; }

private:
    const CliOptions& options_;
    bool write_failed_ = false;
    bool target_refused_ = false;
    std::function<std::string()> make_listing_;
    bool listing_with_output_ = false;
};
