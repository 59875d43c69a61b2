// An edit field with an edit mask in the class library's notation
// (">99/99/9999;1;_"): its text keeps the literals and shows every position
// not yet typed as a blank, as the masked edits of the windows read it.
#pragma once

#include <functional>
#include <string>

#include "platform/form.h"

namespace plat {

class TMaskEdit : public TControl {
public:
    TMaskEdit(TWinContainer* parent, std::string name);
    // '9' digit, 'l' letter, 'a' letter or digit (all optional); '>' upper-cases
    // what follows; '/' is the date separator "-", ':' the time separator; the
    // part after the first ';' is read for the blank character only (literals
    // are always kept in the text). An empty mask: a plain edit field.
    void SetEditMask(std::string_view mask);
    const std::string& Text() const { return text_; }
    void SetText(std::string_view t);
    std::function<void()> OnChange;

private:
    void takeText();
    std::string mask_;
    char blank_ = '_';
    std::string text_;
};

}  // namespace plat
