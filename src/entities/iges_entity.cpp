#include "entities/iges_entity.h"

#include "core/options.h"
#include "entities/fetch.h"
#include "entities/parameter_writer.h"
#include "entities/values/iges_color_314.h"
#include "entities/values/iges_entity_attribs.h"

using namespace kriges;

void iges_entity::setColorEnt(iges_color_314Handle color) {
  if (iges_options::get_iw_write_for_JAMA()) return;
  color_definition_ = std::move(color);
  set_color(IGES_CUSTOM_COLOR);
}

void iges_entity::getAttrib(iges_entity_attribs& attributes) const {
  attributes.setDE(DE_line());
  attributes.setColor(color());
  if (color_definition_) {
    const auto fraction = [this](int index) { return color_definition_->get_color_component(index) / 100.0; };
    attributes.setColorAsRGB(fraction(0), fraction(1), fraction(2));
  }
  attributes.setLabel(name());
  attributes.setLevel(level());
  attributes.setLineFont(line_font());
  attributes.setLineWeight(line_weight());
  attributes.setVisible(!hidden());
}

void iges_entity::setAttrib(const iges_entity_attribs& attributes) {
  set_color(attributes.getColor());
  set_label(attributes.getLabel());
  set_level(attributes.getLevel());
  set_line_font(attributes.getLineFont());
  set_line_weight(attributes.getLineWeight());
  set_blank_status(!attributes.getVisible());
  setAttribflag(true);
}

void iges_entity::copy_entry_from(const iges_entity& source) {
  iges_base_entity::copy_entry_from(source);
  color_definition_ = source.color_definition_;
}

iges_xform_124Handle iges_entity::copy_of_xform() const {
  return xform_ ? make_handle<iges_xform_124>(*xform_) : iges_xform_124Handle();
}

bool iges_entity::read_entity(iges_scan& scan, Step<const iges_pd_record> read) {
  if (!read_record(scan, read)) return false;
  fetch_xform(scan);
  fetch_color(scan);
  finish_reading(scan);
  return true;
}

void iges_entity::fetch_xform(iges_scan& scan) {
  if (get_xformPtr() != 0) xform_ = ir_get_xform(get_xformPtr(), scan);
}

void iges_entity::fetch_color(iges_scan& scan) {
  if (get_colorEntityPtr() != 0) color_definition_ = ir_get_color(-get_colorEntityPtr(), scan);
}

int iges_entity::write_entity(std::FILE* de_stream, std::FILE* pd_stream, Step<ParameterWriter> fill) {
  if (!checkValidity()) return 0;
  if (is_written()) return 1;
  return write_record(de_stream, pd_stream, [&](ParameterWriter& out) {
    set_xformPtr(out.write(xform_));
    set_colorEntityPtr(-out.write(color_definition_));
    return fill(out);
  });
}

iges_xform_124& iges_entity::own_xform() {
  if (!xform_) {
    xform_ = make_handle<iges_xform_124>();
    xform_->setValidity(true);
  } else if (xform_->GetReferenceCount() > 1) {
    xform_ = copy_of_xform();
  }
  return *xform_;
}

void iges_entity::compose_xform(const iges_xform_124& m) {
  if (xform_) return own_xform().apply(m, false);
  xform_ = make_handle<iges_xform_124>(m);
  xform_->setScale(1.0);
}

void ir_copy_entity_attributes(const iges_entityHandle& source, const iges_entityHandle& target) {
  if (!source || !target) return;
  target->set_iges_status(source->getIgesStatus());
  target->set_DE(source->DE_line());
  target->set_level(source->level());
  target->set_line_font(source->line_font());
  target->set_line_weight(source->line_weight());
  target->set_blank_status(source->hidden());
  target->set_entity_use(source->entity_use());
  target->setValidity(source->checkValidity());
  target->set_label(source->name());
  target->set_root(source->isa_root());
  target->setTransform(source->get_xform());
  if (iges_color_314Handle color = source->get_colorEnt())
    target->setColorEnt(std::move(color));
  else
    target->set_color(source->color());
}
