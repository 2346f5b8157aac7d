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

double Band::printedHeight(const PrintContext& ctx) const
{
    double h = height;
    for (const auto& c : controls_)
        if (auto* label = dynamic_cast<const Label*>(c.get()); label && label->autoStretch)
            h = std::max(h, label->bottom(ctx));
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
