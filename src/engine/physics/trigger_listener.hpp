// TriggerListener: implemented by components that want trigger contacts. Physics2D calls it after
// a physics step (never inside the Box2D step), on the trigger's object and its body's object, and
// on the other side's body object (or the other collider's object when it has no body). Like the
// engine it stands in for, disabled components get the calls too; inactive objects have no
// colliders in the world and so get none.
//   class Bin : public ComponentT<Bin>, public TriggerListener {
//     void OnTriggerEnter2D(Collider2D& other) override { if (other.CompareTag("Trash")) ... }
//   };
#pragma once

namespace ls {

class Collider2D;

class TriggerListener {
 public:
  virtual ~TriggerListener() = default;
  virtual void OnTriggerEnter2D(Collider2D& /*other*/) {}
  virtual void OnTriggerExit2D(Collider2D& /*other*/) {}
};

}  // namespace ls
