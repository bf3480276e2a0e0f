/*
 * Fills a mesh loaded from content with the geometry of the shared built-in shape, which is only
 * read; a name given in the content is kept.
 */
#include "platform/render/primitive_mesh.h"

#include "platform/scene/reflection.h"

namespace Platform {

void PrimitiveMesh::OnAfterLoad() {
    const Mesh& source = MeshPrimitives::Shared(shape);
    if (name.empty()) name = ToString(shape);
    SetVertices(source.vertices());
    SetNormals(source.normals());
    SetUV(source.uv());
    SetTriangles(source.triangles());
    Mesh::OnAfterLoad();
    RecalculateBounds();
}

}  // namespace Platform

PLATFORM_REFLECT(Platform::PrimitiveMesh) {
    type.Base<Platform::Mesh>().Field("shape", &Self::shape);
}
