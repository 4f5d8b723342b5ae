#pragma once

#include "conversion/groups_layout.h"
#include "conversion/regrouping.h"
#include "drawings/drawing_view.h"

class QPaintDevice;

namespace drawings {

// The layout of the groups for the look's font on that device (a widget, a PDF writer).
conversion::GroupsLayout LayOutGroupsFor(const conversion::Regrouping& regrouping, const Look& look,
                                         const QPaintDevice* device);
// Paints it, its top left corner at the painter's origin; no background. A group's digits, its
// bracket and the digit it stands for take the colour of its table row; the zeros put in front
// are lighter.
void PaintGroups(QPainter& painter, const conversion::GroupsLayout& layout, const Look& look);

// «Групи»: the written digits over their groups of the root's digits, and those groups, counted
// from the right, over the digits they become.
class GroupsView : public DrawingView {
    Q_OBJECT

  public:
    explicit GroupsView(QWidget* parent = nullptr);

    void Show(const conversion::Regrouping& regrouping, ColourOf colourOf);
    const conversion::GroupsLayout& Layout() const { return layout_; }

  protected:
    QSizeF LayOut(const Look& look) override;
    void PaintDrawing(QPainter& painter, const Look& look) const override;
    bool IsEmpty() const override { return layout_.texts.empty(); }

  private:
    conversion::Regrouping regrouping_;
    conversion::GroupsLayout layout_;
};

}  // namespace drawings
