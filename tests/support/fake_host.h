/*
 * Stores what the code under test reports in public members and answers its questions from values
 * the test sets beforehand, so nothing blocks on a user. Notices and requests pile up in call
 * order, and a question without a scripted answer gets a fixed default.
 */
#pragma once
// A host that records what the assembler showed and answers questions from a script.
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "platform/host.h"

class FakeHost : public Host {
public:
    void status_added(const std::string& line) override { status.push_back(line); }
    // Replaces the earlier list, so a test sees the errors of the latest call, unlike status,
    // which grows.
    void errors_shown(const std::vector<ErrorEntry>& error_list) override { shown_errors = error_list; }
    void set_handoff_enabled(bool enabled) override { handoff_enabled = enabled; }
    bool ask_yes_no(const std::string& caption, const std::string& text) override
    {
        questions.push_back(caption + "|" + text);
        // With no answer left the reply is no; front() on an empty deque would be undefined.
        if (yes_no_answers.empty()) return false;
        bool a = yes_no_answers.front();
        yes_no_answers.pop_front();
        return a;
    }
    int choose_output_type(int current) override
    {
        ++chooser_calls;
        return chosen_output_type.value_or(current);
    }
    std::optional<std::string> ask_save_path(const std::string& suggested, const std::string&) override
    {
        save_requests.push_back(suggested);
        // The request is recorded before this check, so cancelled ones are listed too.
        if (cancel_save) return std::nullopt;
        return save_path.empty() ? suggested : save_path;
    }
    void mbox(const std::string& text) override { messages.push_back(text); }
    void process_events() override { ++events_processed; }

    std::vector<std::string> status;
    std::vector<ErrorEntry> shown_errors;
    std::vector<std::string> questions;
    std::vector<std::string> messages;
    std::vector<std::string> save_requests;
    std::deque<bool> yes_no_answers;
    std::optional<int> chosen_output_type;
    std::string save_path;
    bool cancel_save = false;
    bool handoff_enabled = false;
    int chooser_calls = 0;
    long events_processed = 0;
};
