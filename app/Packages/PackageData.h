#pragma once
// PackageData: one kind of package, as the designer lists them on the spawner.
// Bigger kinds are meant to give fewer points; that is the data's business.

namespace app {

class PackageData {
public:
    PackageData() = default;
    PackageData(int pointsForPackage, float scale) : pointsForPackage(pointsForPackage), scale(scale) {}

    int PointsForPackage() const { return pointsForPackage; }
    float Scale() const { return scale; }

    template <class V>
    void Visit(V& v) {
        v.Field("pointsForPackage", pointsForPackage);
        v.Field("scale", scale);
    }

private:
    int pointsForPackage = 0;
    float scale = 1.0F;
};

}  // namespace app
