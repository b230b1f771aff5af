; The harness's side of the C64: stand-ins for the KERNAL entries the displayers call, and the calls into them.

.export _run_program, _call_irq, _getin_stub, _chrout_stub, _kernal_irq_stub, _kernalIrqs
.import _harness_getin, _harness_chrout

.segment "DATA"
target:     .word 0
savedA:     .byte 0
savedX:     .byte 0
savedY:     .byte 0
_kernalIrqs: .byte 0

.segment "CODE"
; Calls the program at A/X like SYS does; it returns with RTS.
_run_program:
        sta     target
        stx     target + 1
        jsr     go
        rts
go:     jmp     (target)

; One interrupt through the vector at $0314, as the KERNAL's entry does after saving the registers. The handler
; leaves through $EA31 or $EA81, whose stand-ins return here.
_call_irq:
        jmp     ($0314)

; GETIN: the harness decides when a key comes (0: none); the flags follow A as the KERNAL's do.
_getin_stub:
        jsr     _harness_getin
        cmp     #0
        rts

; CHROUT: logs the character, keeps the registers.
_chrout_stub:
        sta     savedA
        stx     savedX
        sty     savedY
        ldx     #0
        jsr     _harness_chrout
        lda     savedA
        ldx     savedX
        ldy     savedY
        rts

; $EA31, the KERNAL's interrupt work (keyboard and clock): counted.
_kernal_irq_stub:
        inc     _kernalIrqs
        rts
