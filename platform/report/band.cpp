#include "platform/report/band.h"

#include <algorithm>

namespace report {

Band::Band(BandType type, double h, QString name) : objectName(std::move(name)), height(h), type_(type) {}

Band::~Band() = default;

Label* Band::addLabel(const QString& name, double left, double top, const QString& text, const Font& font)
{
    return add(std::make_unique<Label>(name, left, top, text, font));
}

SysData* Band::addSysData(const QString& name, double left, double top, SysData::Data data,
                          const QString& prefix, const Font& font)
{
    return add(std::make_unique<SysData>(name, left, top, data, prefix, font));
}

Shape* Band::addShape(const QString& name, Shape::Kind kind, double left, double top, double width,
                      double height)
{
    return add(std::make_unique<Shape>(name, kind, left, top, width, height));
}

Picture* Band::addPicture(const QString& name, double left, double top, double width, double height,
                          const QImage& image)
{
    return add(std::make_unique<Picture>(name, left, top, width, height, image));
}

Control* Band::findControl(const QString& name) const
{
    for (const auto& c : controls_)
        if (c->objectName == name)
            return c.get();
    return nullptr;
}

Band* Band::addChild(double h, const QString& name)
{
    if (!child_)
        child_ = std::make_unique<Band>(BandType::Child, h, name);
    return child_.get();
}

namespace {
constexpr double kSameBottom = 0.01;  // mm
}  // namespace

std::vector<double> Band::shifts(const PrintContext& ctx) const
{
    return shifts(ctx, nullptr);
}

std::vector<double> Band::shifts(const PrintContext& ctx, double* bandGrowth) const
{
    const size_t n = controls_.size();
    std::vector<double> shift(n, 0.0);
    std::vector<size_t> order(n);
    for (size_t i = 0; i < n; ++i)
        order[i] = i;
    std::stable_sort(order.begin(), order.end(),
                     [this](size_t a, size_t b) { return controls_[a]->top < controls_[b]->top; });
    // Each stretched label: its designed bottom and how far it pushes what
    // lies below (its own shift plus its growth).
    std::vector<std::pair<double, double>> pushes;
    for (size_t i : order) {
        const Control& c = *controls_[i];
        for (const auto& [bottom, push] : pushes)
            if (c.top >= bottom - kSameBottom)
                shift[i] = std::max(shift[i], push);
        if (auto* label = dynamic_cast<const Label*>(&c); label && label->enabled && label->autoStretch) {
            const double designed = label->top + label->height;
            const double growth = label->bottom(ctx) - designed;
            if (growth > kSameBottom)
                pushes.emplace_back(designed, shift[i] + growth);
        }
    }
    // The band grows by what pushes its own bottom, keeping the room its
    // design leaves under its lines.
    if (bandGrowth) {
        *bandGrowth = 0;
        for (const auto& [bottom, push] : pushes)
            if (height >= bottom - kSameBottom)
                *bandGrowth = std::max(*bandGrowth, push);
    }
    return shift;
}

double Band::printedHeight(const PrintContext& ctx) const
{
    double growth = 0;
    const std::vector<double> s = shifts(ctx, &growth);
    double h = height + growth;
    for (size_t i = 0; i < controls_.size(); ++i) {
        const Control* c = controls_[i].get();
        if (auto* label = dynamic_cast<const Label*>(c); label && label->autoStretch)
            h = std::max(h, s[i] + label->bottom(ctx));
        else if (s[i] > 0 && c->enabled)
            h = std::max(h, s[i] + c->bottom(ctx));
    }
    return h;
}

GroupBand::GroupBand(double h, QString name, std::function<QString()> expr)
    : Band(BandType::GroupHeader, h, std::move(name)), expression(std::move(expr))
{
}

Band* GroupBand::addFooter(double h, const QString& name)
{
    if (!footer_)
        footer_ = std::make_unique<Band>(BandType::GroupFooter, h, name);
    return footer_.get();
}

SubDetailBand::SubDetailBand(double h, QString name) : Band(BandType::SubDetail, h, std::move(name)) {}

Band* SubDetailBand::addHeader(double h, const QString& name)
{
    if (!header_)
        header_ = std::make_unique<Band>(BandType::GroupHeader, h, name);
    return header_.get();
}

Band* SubDetailBand::addFooter(double h, const QString& name)
{
    if (!footer_)
        footer_ = std::make_unique<Band>(BandType::GroupFooter, h, name);
    return footer_.get();
}

}  // namespace report
