#pragma once
// Help pages (HTML in the program folder's Help/) and web pages, shown by the desktop's browser.
#include <string>

class QWidget;
struct AppContext;

// Addresses kept in the settings store (section "URLs"); the defaults are placeholders.
std::string home_page_url(const AppContext& ctx);
std::string update_page_url(const AppContext& ctx);

// A web address or a local file; true when the desktop accepted it.
bool open_url(const std::string& target);
// Opens Help/<name>, at the anchor when one is given; a missing page shows "File not found:"
// with its full path and gives false.
bool open_html_file(const AppContext& ctx, const std::string& name, QWidget* parent, const std::string& anchor = {});
// Help > Documentation and Tutorials (F1).
bool show_documentation(const AppContext& ctx, QWidget* parent);
