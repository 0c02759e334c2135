"""The pack index: the built-in pack's entry and 38 further packs made by a seeded generator."""

import random
import re

PACKS_TOPICS = 485
PACKS_TRIPLES = 3364
PACKS_FORMULAS = 218
VERSION = "1.5.0"

# id, display name, field, subjects, quantities
PACKS = [
    ("classical_mechanics", "Classical Mechanics", "Physics",
     "Kinematics;Newton's laws;Work and energy;Momentum and collisions;Rotation;Oscillations;Gravitation",
     "velocity;acceleration;force;kinetic energy;momentum;torque;angular speed;period;displacement"),
    ("thermodynamics", "Thermodynamics", "Physics",
     "Ideal gases;First law;Heat engines;Entropy;Phase changes;Heat capacity;Cycles",
     "pressure;temperature;internal energy;work;heat;efficiency;entropy change;specific volume"),
    ("fluid_mechanics", "Fluid Mechanics", "Engineering",
     "Hydrostatics;Bernoulli flow;Pipe flow;Dimensionless groups;Pumps;Open channels;Drag and lift",
     "pressure drop;flow rate;velocity;Reynolds number;head loss;friction factor;drag force;power"),
    ("electromagnetism", "Electromagnetism", "Physics",
     "Electrostatics;Capacitance;Magnetic fields;Induction;Maxwell's equations;Waves in media;Dielectrics",
     "electric field;potential;charge;capacitance;flux density;inductance;induced voltage;energy density"),
    ("optics", "Optics", "Physics",
     "Refraction;Lenses and mirrors;Interference;Diffraction;Polarization;Optical fibres;Lasers",
     "focal length;refractive index;fringe spacing;angle;intensity;magnification;numerical aperture"),
    ("quantum_mechanics", "Quantum Mechanics", "Physics",
     "Wave-particle duality;Potential wells;Tunnelling;Harmonic oscillator;Hydrogen atom;Spin;Uncertainty",
     "energy level;wavelength;probability;transmission;momentum;expectation value;frequency"),
    ("special_relativity", "Special Relativity", "Physics",
     "Time dilation;Length contraction;Velocity addition;Relativistic energy;Doppler shift;Four-vectors",
     "Lorentz factor;proper time;rest energy;momentum;velocity;frequency;length"),
    ("acoustics", "Acoustics", "Physics",
     "Sound levels;Room acoustics;Wave propagation;Resonators;Hearing;Noise control;Transducers",
     "sound pressure level;reverberation time;wavelength;resonant frequency;intensity;absorption"),
    ("nuclear_physics", "Nuclear Physics", "Physics",
     "Radioactive decay;Binding energy;Reactions;Shielding;Dosimetry;Fission and fusion",
     "half-life;activity;binding energy;Q value;attenuation;dose rate;decay constant"),
    ("astrophysics", "Astrophysics", "Astronomy",
     "Stellar radiation;Magnitudes;Stellar structure;Cosmology;Binary stars;Galaxies;Exoplanets",
     "luminosity;surface temperature;distance;redshift;mass;radius;flux"),
    ("orbital_mechanics", "Orbital Mechanics", "Aerospace",
     "Kepler orbits;Orbital manoeuvres;Escape and capture;Rocket equation;Ground tracks;Perturbations",
     "orbital period;delta-v;semi-major axis;escape velocity;eccentricity;propellant mass"),
    ("aerodynamics", "Aerodynamics", "Aerospace",
     "Airfoils;Compressible flow;Boundary layers;Standard atmosphere;Aircraft performance;Nozzles",
     "lift coefficient;Mach number;drag;stagnation pressure;range;thrust;density"),
    ("heat_transfer", "Heat Transfer", "Engineering",
     "Conduction;Convection;Radiation;Heat exchangers;Fins;Transient heating;Insulation",
     "heat flux;thermal resistance;heat transfer coefficient;temperature;effectiveness;time constant"),
    ("structural_analysis", "Structural Analysis", "Engineering",
     "Beams;Columns;Trusses;Frames;Plates;Stress concentration;Deflection",
     "bending moment;shear force;deflection;buckling load;stress;reaction;stiffness"),
    ("materials_science", "Materials Science", "Engineering",
     "Elasticity;Plasticity;Fracture;Fatigue;Crystal structure;Diffusion;Creep",
     "Young's modulus;yield strength;strain;fracture toughness;fatigue life;diffusion coefficient"),
    ("circuit_analysis", "Circuit Analysis", "Engineering",
     "DC circuits;AC circuits;Transients;Resonance;Two-port networks;Operational amplifiers;Power",
     "current;voltage;impedance;time constant;resonant frequency;gain;power factor"),
    ("power_systems", "Power Systems", "Engineering",
     "Three-phase power;Transformers;Transmission lines;Fault analysis;Load flow;Machines;Protection",
     "line current;apparent power;voltage regulation;fault current;efficiency;slip;reactive power"),
    ("control_systems", "Control Systems", "Engineering",
     "Transfer functions;Time response;Stability;Root locus;Frequency response;PID control;State space",
     "settling time;overshoot;gain margin;phase margin;steady-state error;natural frequency;damping ratio"),
    ("machine_design", "Machine Design", "Engineering",
     "Shafts;Gears;Bearings;Springs;Bolted joints;Welds;Belts and chains",
     "torque;stress;safety factor;bearing life;spring rate;preload;speed ratio"),
    ("geotechnics", "Geotechnics", "Engineering",
     "Soil classification;Consolidation;Shear strength;Bearing capacity;Earth pressure;Slope stability",
     "settlement;void ratio;bearing capacity;earth pressure;safety factor;permeability"),
    ("hydrology", "Hydrology", "Earth science",
     "Rainfall;Runoff;Groundwater;Evaporation;Flood routing;Reservoirs",
     "runoff volume;peak discharge;hydraulic conductivity;evaporation rate;storage;infiltration"),
    ("meteorology", "Meteorology", "Earth science",
     "Atmospheric thermodynamics;Humidity;Winds;Radiation balance;Clouds;Stability",
     "dew point;relative humidity;lapse rate;wind speed;pressure;potential temperature"),
    ("geophysics", "Geophysics", "Earth science",
     "Seismic waves;Gravity surveys;Magnetic surveys;Heat flow;Earthquakes;Plate motion",
     "wave speed;travel time;gravity anomaly;magnitude;heat flow;depth"),
    ("oceanography", "Oceanography", "Earth science",
     "Ocean waves;Tides;Currents;Seawater properties;Coastal processes",
     "wave speed;wavelength;tidal range;density;salinity;transport"),
    ("general_chemistry", "General Chemistry", "Chemistry",
     "Stoichiometry;Gas laws;Solutions;Acids and bases;Thermochemistry;Equilibrium;Atomic structure",
     "amount of substance;molar mass;concentration;pH;enthalpy;equilibrium constant;yield"),
    ("chemical_kinetics", "Chemical Kinetics", "Chemistry",
     "Rate laws;Integrated rate laws;Arrhenius behaviour;Reaction mechanisms;Catalysis",
     "rate constant;half-life;activation energy;concentration;reaction rate;time"),
    ("electrochemistry", "Electrochemistry", "Chemistry",
     "Galvanic cells;Electrolysis;Nernst equation;Batteries;Corrosion;Conductivity",
     "cell potential;charge;mass deposited;capacity;corrosion rate;conductivity"),
    ("chemical_engineering", "Chemical Engineering", "Engineering",
     "Mass balances;Reactors;Distillation;Absorption;Mixing;Separation",
     "conversion;residence time;flow rate;reflux ratio;number of stages;yield"),
    ("biochemistry", "Biochemistry", "Biology",
     "Enzyme kinetics;Buffers;Binding;Bioenergetics;Spectrophotometry",
     "reaction velocity;Michaelis constant;pH;free energy;absorbance;dissociation constant"),
    ("pharmacokinetics", "Pharmacokinetics", "Medicine",
     "Dosing;Clearance;Absorption;Distribution;Elimination;Infusions",
     "concentration;half-life;clearance;volume of distribution;dose;bioavailability"),
    ("biomechanics", "Biomechanics", "Biology",
     "Joint forces;Gait;Muscle mechanics;Tissue mechanics;Blood flow",
     "joint force;moment arm;stride length;muscle force;stress;flow rate"),
    ("ecology", "Ecology", "Biology",
     "Population growth;Predator and prey;Diversity;Energy flow;Dispersal",
     "growth rate;carrying capacity;population size;diversity index;biomass"),
    ("environmental_engineering", "Environmental Engineering", "Engineering",
     "Water treatment;Air pollution;Wastewater;Solid waste;Noise",
     "removal efficiency;concentration;emission rate;detention time;oxygen demand"),
    ("semiconductor_devices", "Semiconductor Devices", "Engineering",
     "Carrier statistics;Diodes;Bipolar transistors;MOSFETs;Photodetectors;Solar cells",
     "carrier density;junction voltage;current gain;threshold voltage;responsivity;efficiency"),
    ("photonics", "Photonics", "Physics",
     "Waveguides;Optical amplifiers;Detectors;Fibre links;Modulators",
     "mode number;gain;responsivity;link margin;extinction ratio;dispersion"),
    ("statistics", "Statistics", "Mathematics",
     "Descriptive statistics;Distributions;Confidence intervals;Hypothesis tests;Regression;Sampling",
     "mean;standard deviation;probability;confidence interval;p-value;sample size;correlation"),
    ("numerical_methods", "Numerical Methods", "Mathematics",
     "Root finding;Interpolation;Integration;Differential equations;Linear systems;Optimization",
     "root;interpolated value;integral;step size;error estimate;condition number"),
    ("engineering_economics", "Engineering Economics", "Engineering",
     "Interest;Present worth;Depreciation;Break-even;Cost estimation",
     "present value;annual worth;rate of return;book value;break-even point;payback period"),
]

TOPIC_SUFFIXES = ["", " in practice"]
TITLE_FORMS = [
    "{q} in {s}", "{q} from {r}", "{Q} and {r} in {s}", "{Q} of a {s} problem", "{q} for given {r}",
    "{Q} at a given {r}",
]


def with_articles(title):
    """"an" before a vowel sound: "of an enzyme kinetics problem"; ids keep the title as first written."""
    return re.sub(r"\ba (?=(?!uni|use|usu|one|eu)[aeiouAEIOU])", "an ", title)


def slug(text):
    return re.sub(r"[^a-z0-9]+", "_", text.lower()).strip("_")


def lower_first(text):
    return text[:1].lower() + text[1:] if not text[:2].isupper() else text


def counts(rng, total, parts, low):
    """`parts` positive counts summing to `total`, spread around the mean."""
    base = [total // parts] * parts
    for i in range(total - sum(base)):
        base[i] += 1
    for _ in range(parts * 2):
        a, b = rng.randrange(parts), rng.randrange(parts)
        if a != b and base[a] > low:
            base[a] -= 1
            base[b] += 1
    return base


def generated_packs():
    rng = random.Random(20261214)
    topic_counts = counts(rng, PACKS_TOPICS, len(PACKS), 8)
    triple_counts = counts(rng, PACKS_TRIPLES, PACKS_TOPICS, 3)
    formula_slots = set(rng.sample(range(PACKS_TRIPLES), PACKS_FORMULAS))
    packs, t, c = [], 0, 0
    for (pid, display, field, subjects, quantities), n_topics in zip(PACKS, topic_counts):
        subjects = subjects.split(";")
        quantities = quantities.split(";")
        topics, used, titles = [], set(), set()
        for i in range(n_topics):
            subject = subjects[i % len(subjects)]
            suffix = TOPIC_SUFFIXES[(i // len(subjects)) % len(TOPIC_SUFFIXES)]
            round_no = i // (len(subjects) * len(TOPIC_SUFFIXES))
            name = subject + suffix + (f" {round_no + 1}" if round_no else "")
            caps = []
            for _ in range(triple_counts[t]):
                title = None
                while title is None or title in titles:
                    q, r = rng.sample(quantities, 2)
                    form = TITLE_FORMS[rng.randrange(len(TITLE_FORMS))]
                    title = form.format(q=q[:1].upper() + q[1:], Q=q[:1].upper() + q[1:], r=r,
                                        s=lower_first(subject))
                titles.add(title)
                cid = slug(title)
                k = 2
                while cid in used:
                    cid = f"{slug(title)}_{k}"
                    k += 1
                used.add(cid)
                caps.append([cid, with_articles(title), "formula" if c in formula_slots else "procedure"])
                c += 1
            topics.append({"name": name, "caps": caps})
            t += 1
        summary = (f"{display} for {field.lower()} work: {', '.join(s.lower() for s in subjects[:-1])} "
                   f"and {subjects[-1].lower()}.")
        packs.append({"id": pid, "display": display, "field": field, "summary": summary, "version": VERSION,
                      "topics": topics})
    assert t == PACKS_TOPICS and c == PACKS_TRIPLES
    return packs


def index_document(builtin):
    packs = generated_packs()
    # The built-in pack sits among the others in the order of the display names.
    packs.append(builtin)
    packs.sort(key=lambda p: p["display"])
    return packs
