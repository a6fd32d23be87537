#pragma once
// Internal to the tween module: a tween of one value read and written through a getter and a setter.
#include <functional>

#include "engine/core/Math.h"
#include "engine/tween/Playable.h"

namespace eng::tween_detail {

template <class T>
class ValueTween final : public Playable {
  public:
    ValueTween(std::function<T()> getter, std::function<void(T)> setter, T end, float duration);

    double LoopDuration() const override { return duration_; }
    void Rewind() override;

  protected:
    void Begin() override;
    void Show(int loop, double local) override;
    void Release() override;

  private:
    T ValueAt(int loop, float progress) const;

    std::function<T()> getter_;
    std::function<void(T)> setter_;
    T start_{};
    T end_;
    float duration_;
};

extern template class ValueTween<float>;
extern template class ValueTween<Vec2>;
extern template class ValueTween<Vec3>;
extern template class ValueTween<Color>;

}  // namespace eng::tween_detail
