// A read-only memo for very many lines (the documents of a whole day): the view
// draws only the lines in sight straight from the line store, so showing
// hundreds of thousands of lines costs no more than showing a screenful.
#pragma once

#include <string>

#include "platform/form.h"
#include "core/lines.h"

namespace plat {

class TLineMemo : public TControl {
public:
    TLineMemo(TWinContainer* parent, std::string name);
    ~TLineMemo() override;
    TLines Lines;
    void Clear() { Lines.Clear(); }
    void Sync();                        // scroll range and picture up to date now
    std::string WidgetText() const;     // the lines as the view draws them (tests)
    int TopLine() const;                // first line in sight
    bool TakesInput() const override { return false; }   // keeps its look while the window is busy
private:
    void visibilityChanged() override {
        if (visible_) Sync();
    }
    bool pending_ = false;
};

}  // namespace plat
