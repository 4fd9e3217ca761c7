"""The level content skeletons: the nine customer vehicles and the nine customers."""
from customer_kit import CUSTOMERS, customer
from level1_wash import level1_anims, wash_layers
from vehicle_kit import Vehicle, base_anims
from vehicle_profiles import PROFILES


def vehicles():
    out = []
    for i, p in enumerate(PROFILES):
        p = dict(p)
        v = Vehicle(p).build(wash_layers if i == 0 else None)
        anims = level1_anims(v) if i == 0 else base_anims()
        xs = [x for x, _ in v.body]
        ys = [y for _, y in v.body]
        out.append((p["name"], v.rig.doc(p["name"], max(xs) - min(xs), max(ys), anims)))
    return out


def customers():
    return [(c["name"], customer(c)) for c in CUSTOMERS]
