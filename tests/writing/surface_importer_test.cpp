// The surfaces under a solid's faces, read back as a receiver reads them.

#include "writing/surfaces/surface_importer.h"
#include "writing/surfaces/surface_translator.h"
#include "writing/surfaces/trim_surface_importer.h"
#include "writing/surfaces/trim_surface_translator.h"

#include <cmath>
#include <string_view>

#include "core/option_doc.h"
#include "entities/iges_surface.h"
#include "entities/surfaces/iges_conesurf_194.h"
#include "entities/surfaces/iges_offsetsurf_140.h"
#include "entities/surfaces/iges_sphsurf_196.h"
#include "entities/surfaces/iges_torsurf_198.h"
#include "geometry/surface_tag.h"
#include "korm/geometry/geometry_exporter.h"
#include "tests/support/model_shapes.h"
#include "tests/support/process_state.h"

namespace kriges::test {
namespace {

// A written surface as a function of its own IGES parameters.
class ReadBack {
 public:
  explicit ReadBack(const iges_surfaceHandle& surface) : tag_(surface, false) {}

  bool isDefined() const { return tag_.getGkSurface() != nullptr; }
  KORMPoint3D at(const KORMPoint2D& p) const {
    return tag_.eval({tag_.getUMap().apply(p.x), tag_.getVMap().apply(p.y)});
  }
  // Whether the parameters lie on the entity, not on a turn of it that a receiver does not know.
  bool covers(const KORMPoint2D& p) const {
    const Gk_Span span = tag_.getSpan();
    const auto within = [](const Gk_Domain& range, double t) {
      return t >= range.low() - Gk_Def::FuzzKnot && t <= range.high() + Gk_Def::FuzzKnot;
    };
    return within(span.u(), tag_.getUMap().apply(p.x)) && within(span.v(), tag_.getVMap().apply(p.y));
  }
  KORMPoint2D parameters_of(const KORMPoint3D& point) const {
    const KORMPoint2D uv = tag_.invert(point);
    return {tag_.getUMap().inverse().apply(uv.x), tag_.getVMap().inverse().apply(uv.y)};
  }
  // The normal that a receiver works out from the parameters, as the flag of a face in a shell refers to it.
  KORMPoint3D normal_at(const KORMPoint2D& p) const {
    constexpr double h = 1e-5;
    const KORMPoint3D du = at({p.x + h, p.y}) - at({p.x - h, p.y}), dv = at({p.x, p.y + h}) - at({p.x, p.y - h});
    return du.VectorProduct(dv).Normalized();
  }

 private:
  IGES_SurfaceTag tag_;
};

class SurfaceImporter : public StartedEngine {};

// Whether the geometry exporter tells the surface's kind. A translation hands a face on one that it cannot tell the
// surface's net in its place, so that the writers never meet it.
bool is_told(KORMGeometryExporter& geometry, const Gk_BaseSurface3& surface) {
  KORMSurfaceType type = KORMSurfaceType::Unknown;
  geometry.GetSurfaceType(KORMIdentifier(surface.GetNativeIdentifier()), type);
  return type != KORMSurfaceType::Unknown;
}

const Gk_Span unit_square(Gk_Domain(0, 1), Gk_Domain(0, 1));

// The face's sense goes into the shell, so the surface keeps the source's normal whatever the sense: turned over as
// well, a reversed face would look inwards.
TEST_F(SurfaceImporter, KeepsTheSourceNormal) {
  for (const bool splines : {false, true}) {
    IGES_OptionDoc::setOptWriteCurvesAsSplines(splines);
    for (const auto& [name, surface, box] : patches())
      for (const bool face_sense : {true, false}) {
        SCOPED_TRACE(testing::Message() << name << (face_sense ? "" : ", reversed") << (splines ? ", splines" : ""));
        KORMGkGeometryExporter geometry;
        if (!is_told(geometry, *surface)) continue;
        KORMIgesSurfaceImporter writer(&geometry, KORMIdentifier(surface->GetNativeIdentifier()), face_sense, box,
                                       true);
        EXPECT_EQ(writer.createSurface(), KORIResult::Ok);
        EXPECT_EQ(writer.sameSense, face_sense);
        ASSERT_TRUE(writer.getSurface());
        const ReadBack read_back(writer.getSurface());
        ASSERT_TRUE(read_back.isDefined());
        for (const double s : {0.2, 0.5, 0.8})
          for (const double t : {0.3, 0.7}) {
            const KORMPoint2D q(box.u().at(s), box.v().at(t));
            const KORMPoint3D point = surface->eval(q);
            const KORMPoint2D p = read_back.parameters_of(point);
            EXPECT_LT(read_back.at(p).DistanceTo(point), 1e-6);
            EXPECT_GT(read_back.normal_at(p) * surface->normal(q), 0.99);
          }
      }
  }
}

// The finite surface writer has a spun or swept surface converted in the sense that it asks for, and places its
// parameter curves by the map that the conversion leaves: from the entity's parameters, whichever entity the
// generatrix or directrix became (a 110 or a 126 of a line over [0, 1], a 100 from its start angle), to the face's.
TEST_F(SurfaceImporter, ConvertsSpunAndSweptSurfacesInEitherSenseWithTheirMap) {
  for (const bool splines : {false, true}) {
    IGES_OptionDoc::setOptWriteCurvesAsSplines(splines);
    for (const auto& [name, surface, box] : patches())
      for (const bool sense : {true, false}) {
        const auto* spun = dynamic_cast<const Gk_SpunSurface3*>(surface.get());
        const auto* swept = dynamic_cast<const Gk_SweptSurface3*>(surface.get());
        if (!spun && !swept) continue;
        SCOPED_TRACE(testing::Message() << name << (sense ? "" : ", reversed") << (splines ? ", splines" : ""));
        KORMGkGeometryExporter geometry;
        KORMIgesSurfaceImporter writer(&geometry, KORMIdentifier(), true, box, true);
        writer.sameSense = sense;
        if (spun) {
          const KORMLineDef3D& axis = spun->axis();
          const double root[3] = {axis.rootPoint().x, axis.rootPoint().y, axis.rootPoint().z};
          const double direction[3] = {axis.direction().x, axis.direction().y, axis.direction().z};
          writer.convertSpun(root, direction, KORMIdentifier(spun->spinCurve()->GetNativeIdentifier()), true);
        } else {
          writer.convertSwept(swept->definition(), KORMIdentifier(swept->curve()->GetNativeIdentifier()),
                              swept->direction(), true);
        }
        ASSERT_TRUE(writer.getSurface());
        const ReadBack read_back(writer.getSurface());
        const Gk_BiLinMap to_entity = writer.getParamMap().inverse();
        // A spline of an arc follows its angle only to within 3e-5.
        const double off = splines ? 5e-4 : 1e-6;
        for (const double s : {0.2, 0.5, 0.8})
          for (const double t : {0.3, 0.7}) {
            const KORMPoint2D q(box.u().at(s), box.v().at(t)), p = to_entity.apply(q);
            EXPECT_TRUE(read_back.covers(p)) << p.x << ", " << p.y;
            EXPECT_LT(read_back.at(p).DistanceTo(surface->eval(q)), off) << p.x << ", " << p.y;
            EXPECT_NEAR(read_back.normal_at(p) * surface->normal(q), sense ? 1 : -1, 1e-3);
          }
      }
  }
}

// The finite surface writer turns a net over itself when it asks for the other sense.
TEST_F(SurfaceImporter, AConvertedNetFollowsTheSenseThatItIsGiven) {
  const Patch spline = patches()[13];
  ASSERT_STREQ(spline.name, "spline");
  const KORMBSplineNetDef3D& net = handle_cast<Gk_BSSurface3>(spline.surface)->getData();
  KORMGkGeometryExporter geometry;
  const KORMPoint2D q = spline.box.middle();
  for (const bool sense : {true, false}) {
    KORMIgesSurfaceImporter writer(&geometry, KORMIdentifier(), true, spline.box, true);
    writer.sameSense = sense;
    writer.convertNet(net, true);
    const ReadBack read_back(writer.getSurface());
    const KORMPoint2D p = writer.getParamMap().inverse().apply(q);
    EXPECT_LT(read_back.at(p).DistanceTo(spline.surface->eval(q)), 1e-9) << sense;
    EXPECT_NEAR(read_back.normal_at(p) * spline.surface->normal(q), sense ? 1 : -1, 1e-6) << sense;
  }
}

// IGES gives the half-angle in degrees; AutoCAD receivers read radians.
TEST_F(SurfaceImporter, WritesTheConeAngleForTheReceiver) {
  const Patch cone = patches()[3];
  ASSERT_STREQ(cone.name, "cone");
  const double half_angle = std::asin(0.6);
  for (const auto flavor : {IGES_OptionDoc::Flavor::None, IGES_OptionDoc::Flavor::AutoCAD}) {
    IGES_OptionDoc::setWriteFlavor(flavor);
    KORMGkGeometryExporter geometry;
    KORMIgesSurfaceImporter writer(&geometry, KORMIdentifier(cone.surface->GetNativeIdentifier()), true, cone.box,
                                   true);
    writer.createSurface();
    const iges_surfaceHandle written = writer.getSurface();
    ASSERT_EQ(written->entity_id(), entity_type::conical_surface);
    EXPECT_NEAR(static_cast<const iges_conesurf_194&>(*written).get_angle(),
                flavor == IGES_OptionDoc::Flavor::AutoCAD ? half_angle : half_angle * 180 / korm::pi, 1e-12);
  }
}

// The twin of the writer for framework surfaces chooses the same entities, and they lie where the surface does, with
// its normal.
TEST_F(SurfaceImporter, TranslatesAFrameworkSurfaceAsTheSourceWriterWritesIt) {
  for (const auto& [name, surface, box] : patches()) {
    SCOPED_TRACE(name);
    KORMGkGeometryExporter geometry;
    KORMIgesSurfaceImporter writer(&geometry, KORMIdentifier(surface->GetNativeIdentifier()), true, box, true);
    writer.createSurface();
    IGES_SurfaceTranslator translator(box);
    surface->traverse(&translator);
    ASSERT_TRUE(translator.getSurface());
    // A source can describe a plane with skew axes only as an extrusion; a cone on an elliptical base reaches the
    // writer as its net.
    if (std::string_view(name) != "skew plane") {
      EXPECT_EQ(translator.getSurface()->entity_id(),
                is_told(geometry, *surface) ? writer.getSurface()->entity_id() : entity_type::bspline_surface);
    }
    EXPECT_TRUE(translator.sameSense());
    ASSERT_TRUE(translator.getData());

    const ReadBack read_back(translator.getSurface());
    for (const KORMPoint2D& q : {box.middle(), KORMPoint2D(box.u().at(0.2), box.v().at(0.7))}) {
      const KORMPoint2D p = read_back.parameters_of(surface->eval(q));
      EXPECT_LT(read_back.at(p).DistanceTo(surface->eval(q)), 1e-6);
      EXPECT_GT(read_back.normal_at(p) * surface->normal(q), 0.99);
    }
  }
}

// What the translator makes of the analytic definitions' numbers.
TEST_F(SurfaceImporter, TranslatesTheNumbersOfAnalyticDefinitions) {
  const KORMPoint3D origin, x(1, 0, 0), y(0, 1, 0), z(0, 0, 1);
  const KORMEllipseDef3D base(origin, x * 2, y * 2);
  const auto translate = [](const Gk_BaseSurface3& surface) {
    IGES_SurfaceTranslator translator(unit_square);
    surface.traverse(&translator);
    return translator.getSurface();
  };
  const auto cone = [&](double half_angle) {
    return translate(Gk_Cone3(Gk_Cone3Def(base, std::cos(half_angle), std::sin(half_angle), 1, false)));
  };

  // The kind follows the half-angle: one that has opened to a plane is none.
  EXPECT_EQ(cone(0)->entity_id(), entity_type::cylindrical_surface);
  EXPECT_EQ(cone(korm::half_pi)->entity_id(), entity_type::cylindrical_surface);
  for (const auto flavor : {IGES_OptionDoc::Flavor::None, IGES_OptionDoc::Flavor::AutoCAD}) {
    IGES_OptionDoc::setWriteFlavor(flavor);
    const iges_surfaceHandle written = cone(korm::pi / 6);
    ASSERT_EQ(written->entity_id(), entity_type::conical_surface);
    EXPECT_NEAR(static_cast<const iges_conesurf_194&>(*written).get_angle(),
                flavor == IGES_OptionDoc::Flavor::AutoCAD ? korm::pi / 6 : 30, 1e-12);
    EXPECT_DOUBLE_EQ(static_cast<const iges_conesurf_194&>(*written).get_radius(), 2);
  }
  IGES_OptionDoc::setWriteFlavor(IGES_OptionDoc::Flavor::None);

  // Only a sphere is one; any other ellipsoid is its net, and a cone on an elliptical base the net of the span's part.
  const iges_surfaceHandle sphere = translate(Gk_Ellipsoid3(Gk_Ellipsoid3Def(origin, x * 3, y * 3, z * 3)));
  ASSERT_EQ(sphere->entity_id(), entity_type::spherical_surface);
  EXPECT_DOUBLE_EQ(static_cast<const iges_sphsurf_196&>(*sphere).get_radius(), 3);
  const Gk_Ellipsoid3 ellipsoid(Gk_Ellipsoid3Def(origin, x * 3, y, z * 2));
  const Gk_Cone3 elliptical_cone(Gk_Cone3Def(KORMEllipseDef3D(origin, x * 3, y), 0.8, 0.6, 1, false));
  for (const Gk_BaseSurface3* surface : std::initializer_list<const Gk_BaseSurface3*>{&ellipsoid, &elliptical_cone}) {
    const iges_surfaceHandle net = translate(*surface);
    ASSERT_EQ(net->entity_id(), entity_type::bspline_surface);
    const ReadBack read_back(net);
    for (const KORMPoint2D& q : {KORMPoint2D(0.3, 0.2), KORMPoint2D(0.9, 0.6), KORMPoint2D(0.1, 0.95)})
      EXPECT_LT(read_back.at(read_back.parameters_of(surface->eval(q))).DistanceTo(surface->eval(q)), 1e-9);
  }

  for (const bool outer : {true, false}) {
    const iges_surfaceHandle torus = translate(Gk_Torus3(Gk_Torus3Def(origin, z, x, 2, outer)));
    ASSERT_EQ(torus->entity_id(), entity_type::toroidal_surface);
    EXPECT_DOUBLE_EQ(static_cast<const iges_torsurf_198&>(*torus).get_maj_rad(), outer ? 1 : -1) << outer;
    EXPECT_DOUBLE_EQ(static_cast<const iges_torsurf_198&>(*torus).get_min_rad(), 2) << outer;
  }

  IGES_SurfaceTranslator translator(unit_square);
  EXPECT_FALSE(translator.objCurveCallback());
  EXPECT_FALSE(translator.parCurveCallback());
  EXPECT_FALSE(translator.getSurface());
}

// A callback writes a surface with the definition's normal, and its sense tells whether the traversed one is turned.
TEST_F(SurfaceImporter, TranslatesAnOffsetInItsOwnSense) {
  const auto plane = make_handle<Gk_Plane3>(Gk_Plane3Def(KORMPoint3D(), KORMPoint3D(1, 0, 0), KORMPoint3D(0, 1, 0)));
  const Gk_OffsetSurface3 offset(Gk_OffsetSurface3Def(plane, 2));
  for (const bool forward : {true, false}) {
    IGES_SurfaceTranslator translator(unit_square);
    const Gk_Surface3 surface(make_handle<Gk_OffsetSurface3>(offset), forward, Gk_BiLinMap());
    surface.traverse(&translator);
    ASSERT_TRUE(translator.getSurface()) << forward;
    const auto& written = static_cast<const iges_offsetsurf_140&>(*translator.getSurface());
    EXPECT_DOUBLE_EQ(written.getOffsetDist(), 2);
    EXPECT_DOUBLE_EQ(written.getOffsetIndicator().z(), 1);
    EXPECT_EQ(translator.sameSense(), forward);
    const ReadBack read_back(translator.getSurface());
    EXPECT_LT(read_back.at(read_back.parameters_of({0.3, 0.4, 2})).DistanceTo({0.3, 0.4, 2}), 1e-9) << forward;
  }
}

// Under a trimmed face both finite writers write a surface that holds the face, with the face's normal, and a map from
// its parameters to the face's. Planes are written in both forms.
TEST_F(SurfaceImporter, WritesAFiniteSurfaceThatHoldsTheFaceWithItsMap) {
  for (const bool sweeps : {true, false}) {
    IGES_OptionDoc::setOptWritePlaneAsSweep(sweeps);
    for (const auto& [name, surface, box] : patches())
      for (const bool sense : {true, false}) {
        SCOPED_TRACE(testing::Message() << name << (sense ? "" : ", reversed") << (sweeps ? "" : ", planes"));
        KORMGkGeometryExporter geometry;
        if (!is_told(geometry, *surface)) continue;
        KORMIgesTrimSurfaceImporter writer(&geometry, KORMIdentifier(surface->GetNativeIdentifier()), sense, box,
                                           KORMBox3D());
        ASSERT_EQ(writer.createSurface(), KORIResult::Ok);
        IGES_TrimSurfaceTranslator translator(box, KORMBox3D());
        Gk_Surface3(surface, sense, Gk_BiLinMap()).traverse(&translator);
        ASSERT_TRUE(translator.getData());

        const std::pair<iges_surfaceHandle, Gk_BiLinMap> written[] = {{writer.getSurface(), writer.getParamMap()},
                                                                      {translator.getSurface(), translator.paramMap()}};
        // The spline of an ellipse, which a receiver makes of a 104 and by which an ellipsoid is written, keeps its
        // parameter within 3e-5 of the angle: the map places a point that far round, the surface itself is exact.
        const std::string_view kind(name);
        const double placed = kind == "elliptical cylinder" || kind == "ellipsoid" ? 3e-5 * 5 : 1e-6;
        for (const auto& [entity, map] : written) {
          ASSERT_TRUE(entity);
          const ReadBack read_back(entity);
          const Gk_BiLinMap to_entity = map.inverse();
          for (const double s : {0.2, 0.8})
            for (const double t : {0.3, 0.7}) {
              // IGES gives a plane 108 no parameters for a map to lead to.
              const bool has_parameters = entity->entity_id() != entity_type::plane;
              const KORMPoint2D q(box.u().at(s), box.v().at(t));
              const KORMPoint2D p = has_parameters ? to_entity.apply(q) : read_back.parameters_of(surface->eval(q));
              EXPECT_TRUE(!has_parameters || read_back.covers(p)) << p.x << ", " << p.y;
              EXPECT_LT(read_back.at(p).DistanceTo(surface->eval(q)), placed) << p.x << ", " << p.y;
              const KORMPoint2D nearest = read_back.parameters_of(surface->eval(q));
              EXPECT_LT(read_back.at(nearest).DistanceTo(surface->eval(q)), 1e-6) << nearest.x << ", " << nearest.y;
              EXPECT_NEAR(read_back.normal_at(p) * surface->normal(q), sense ? 1 : -1, 1e-3);
            }
        }
      }
  }
}

// A source that knows the surface's kind but cannot describe it.
class Mute final : public KORMGkGeometryExporter {
 public:
  KORIResult GetPlanarSurfaceData(const KORMIdentifier&, double*, double*, double*) override {
    return KORIResult::Failure;
  }
  KORIResult GetCylindricalSurfaceData(const KORMIdentifier&, double&, double*, double*, double*) override {
    return KORIResult::Failure;
  }
};

// The face writer gives up on the face, and the source's answer says why.
TEST_F(SurfaceImporter, AFiniteSurfaceAnswersAFailedQuery) {
  for (const int index : {0, 2}) {
    const Patch patch = patches()[index];
    Mute geometry;
    KORMIgesTrimSurfaceImporter writer(&geometry, KORMIdentifier(patch.surface->GetNativeIdentifier()), true, patch.box,
                                       KORMBox3D());
    EXPECT_EQ(writer.createSurface(), KORIResult::Failure) << patch.name;
    EXPECT_FALSE(writer.getSurface()) << patch.name;
  }
}

}  // namespace
}  // namespace kriges::test
