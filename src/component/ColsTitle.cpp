#include "component/ColsTitle.h"

void TColsTitle::Assign(const TPersistent& source)
{
    const auto* other = dynamic_cast<const TColsTitle*>(&source);
    if (!other) {
        TPersistent::Assign(source);
        return;
    }
    // Font stays: it is the template of this report's own column titles.
    frame_.Assign(other->frame_);
    print_ = other->print_;
    rowspaceMm_ = other->rowspaceMm_;
    everyPage_ = other->everyPage_;
    everyRow_ = other->everyRow_;
    rowsLine_.Assign(other->rowsLine_);
    colsLine_.Assign(other->colsLine_);
    titleArray_.Assign(other->titleArray_);
}
