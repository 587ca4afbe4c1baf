#pragma once

#include <optional>

#include "entities/curves/points.h"
#include "entities/iges_curve.h"
#include "korm/base/array.h"

// Points in the plane z = ZT.
struct iges_106_data2 {
  int interpretation = -1;  // IP
  kriges::PointList<iges_genpoint2> points;
  double zt = 0;
};

// Points in space.
struct iges_106_data3 {
  int interpretation = -1;  // IP
  kriges::PointList<iges_genpoint3> points;
};

namespace kriges {

// Copious data forms whose points are joined in order.
constexpr bool is_planar_polyline_form(int form) { return form == 1 || form == 11 || form == 63; }
constexpr bool is_spatial_polyline_form(int form) { return form == 2 || form == 12 || form == 13; }
constexpr bool is_polyline_form(int form) { return is_planar_polyline_form(form) || is_spatial_polyline_form(form); }

// An ordered list of points, whose meaning is given by the form. Every entity of type 106 is one.
class KRIGES_API CopiousData : public iges_curve {
 public:
  int entity_id() const override { return entity_type::copious_data; }
  // Unset without points.
  iges_genpoint3 getStartPoint() const override;
  iges_genpoint3 getEndPoint() const override;
  double getStartParam() const override { return 0; }
  double getEndParam() const override { return 1; }
  std::size_t bulk() const override;

  // -1 when the entity's parameters could not be read.
  virtual int getNumPoints() const = 0;
  // `index` must lie in the list. A planar point comes at its height ZT.
  virtual KORMPoint3D point(int index) const = 0;

 protected:
  CopiousData() = default;
  CopiousData(int de, iges_scan& scan) : iges_curve(de, scan) {}
  CopiousData(const CopiousData& other);

  bool is_one_point_twice() const;
};

// Copious data that is stored as x, y pairs at a common height.
class KRIGES_API PlanarCopiousData : public CopiousData {
 public:
  PlanarCopiousData() = default;
  // Copies the first `count` points.
  PlanarCopiousData(int interpretation, int count, const KORMDynamicArray<iges_genpoint2Handle>& points, double zt,
                    iges_xform_124Handle xform);

  int write_to_iges_file(std::FILE* de_stream, std::FILE* pd_stream) override;
  using CopiousData::apply, CopiousData::setEndPoint, CopiousData::setStartPoint;
  void apply(const iges_xform_124& m) override;
  // These two replace a point.
  void setStartPoint(const iges_genpoint3& point) override;
  void setEndPoint(const iges_genpoint3& point) override;

  // The points come in the other order, but for the pairs and witness lines, whose order gives their meaning.
  void reverse() override;
  int getNumPoints() const override { return data_ ? data_->points.size() : -1; }
  KORMPoint3D point(int index) const override { return at_height(data_->points[index], data_->zt); }
  double getZvalue() const { return data_ ? data_->zt : 0.0; }
  void setZvalue(double zt);
  // The handles share the entity's points. Empty outside the list.
  iges_genpoint2Handle getPoint(int index) const { return data_ ? data_->points.share(index) : iges_genpoint2Handle(); }
  iges_genpoint2Handle operator[](int index) const { return getPoint(index); }
  void addPoint(const iges_genpoint2Handle& point);

 protected:
  PlanarCopiousData(int de, iges_scan& scan) : CopiousData(de, scan), data_() {}
  bool read_points(const iges_pd_record& record);

 private:
  std::optional<iges_106_data2> data_ = iges_106_data2();
};

// Copious data that is stored as x, y, z triples.
class KRIGES_API SpatialCopiousData : public CopiousData {
 public:
  int write_to_iges_file(std::FILE* de_stream, std::FILE* pd_stream) override;
  using CopiousData::setEndPoint, CopiousData::setStartPoint;
  // These two add a point.
  void setStartPoint(const iges_genpoint3& point) override;
  void setEndPoint(const iges_genpoint3& point) override;
  // The points come in the other order.
  void reverse() override;

  int getNumPoints() const override { return data_ ? data_->points.size() : -1; }
  KORMPoint3D point(int index) const override { return data_->points[index]; }
  // The handles share the entity's points. Empty outside the list.
  iges_genpoint3Handle getPoint(int index) const { return data_ ? data_->points.share(index) : iges_genpoint3Handle(); }
  iges_genpoint3Handle operator[](int index) const { return getPoint(index); }
  void addPoint(const iges_genpoint3Handle& point);

 protected:
  SpatialCopiousData() = default;
  SpatialCopiousData(int de, iges_scan& scan) : CopiousData(de, scan), data_() {}
  bool read_points(const iges_pd_record& record, int parameters_per_point);

  std::optional<iges_106_data3> data_ = iges_106_data3();
};

}  // namespace kriges

// Forms 1, 11 and 63: a planar point set, polyline or closed curve.
class KRIGES_API iges_copsdata_106_form11_63 final : public kriges::PlanarCopiousData {
 public:
  using PlanarCopiousData::PlanarCopiousData;
  iges_copsdata_106_form11_63(int de, iges_scan& scan);

  iges_curveHandle make_copy() const override { return make_handle<iges_copsdata_106_form11_63>(*this); }
};

// Forms 20, 21 and 31 to 38: centre lines and section lines. One that was read is a root whatever its status.
class KRIGES_API iges_copsdata_106_form20_38 final : public kriges::PlanarCopiousData {
 public:
  using PlanarCopiousData::PlanarCopiousData;
  iges_copsdata_106_form20_38(int de, iges_scan& scan);

  iges_curveHandle make_copy() const override { return make_handle<iges_copsdata_106_form20_38>(*this); }
};

// Form 40: a witness line. One that was read is never a root.
class KRIGES_API iges_copsdata_106_form40 final : public kriges::PlanarCopiousData {
 public:
  using PlanarCopiousData::PlanarCopiousData;
  iges_copsdata_106_form40(int de, iges_scan& scan);

  iges_curveHandle make_copy() const override { return make_handle<iges_copsdata_106_form40>(*this); }
};

// Forms 2 and 12: a point set or polyline in space.
class KRIGES_API iges_copsdata_106_form12 final : public kriges::SpatialCopiousData {
 public:
  iges_copsdata_106_form12() = default;
  iges_copsdata_106_form12(int de, iges_scan& scan);
  // These two make a form 12; the first copies the first `count` points.
  iges_copsdata_106_form12(int interpretation, int count, const KORMDynamicArray<iges_genpoint3Handle>& points,
                           iges_xform_124Handle xform);
  explicit iges_copsdata_106_form12(std::vector<KORMPoint3D> points);

  using SpatialCopiousData::apply;
  void apply(const iges_xform_124& m) override;
  iges_curveHandle make_copy() const override { return make_handle<iges_copsdata_106_form12>(*this); }
};

// Form 13: a polyline with a vector at each point. The vectors are not kept, so it is written as a form 12.
class KRIGES_API iges_copsdata_106_form3_13 final : public kriges::SpatialCopiousData {
 public:
  iges_copsdata_106_form3_13() = default;
  iges_copsdata_106_form3_13(int de, iges_scan& scan);

  int write_to_iges_file(std::FILE* de_stream, std::FILE* pd_stream) override;
  using SpatialCopiousData::apply;
  void apply(const iges_xform_124& m) override;
  iges_curveHandle make_copy() const override { return make_handle<iges_copsdata_106_form3_13>(*this); }
};

using iges_copsdata_106_form11_63Handle = Handle<iges_copsdata_106_form11_63>;
using iges_copsdata_106_form12Handle = Handle<iges_copsdata_106_form12>;
using iges_copsdata_106_form3_13Handle = Handle<iges_copsdata_106_form3_13>;
using iges_copsdata_106_form20_38Handle = Handle<iges_copsdata_106_form20_38>;
using iges_copsdata_106_form40Handle = Handle<iges_copsdata_106_form40>;
